// The app's built-in content: theme colours, the names and descriptions of
// the four add-ons in the five languages, and the file names of the add-on
// packages and skin pictures in the read-only assets. Every value is fixed
// here, ready before the first read, and never written. The class is also a
// component type so that scenes and scripts can name it; its instances carry
// nothing.
#pragma once

#include <string>

#include "platform/engine.h"

class Catalogue : public engine::Component {
 public:
  static inline std::string ButtonColor = "#00317a";
  static inline std::string TitleColor = "#fa8116";
  static inline std::string ButtonTextColor = "#f5f9ff";

  // Name switches: when one equals "1", the add-on list shows the English
  // name of that add-on.
  static inline std::string ModName1 = "1";
  static inline std::string ModName2 = "1";
  static inline std::string ModName3 = "1";
  static inline std::string ModName4 = "1";

  static inline std::string ModName1EN = "VO VOD";
  static inline std::string ModName1RU = "VO VOD";
  static inline std::string ModName1ESP = "VO VOD";
  static inline std::string ModName1POR = "VO VOD";
  static inline std::string ModName1ARA = "VO VOD";
  static inline std::string ModName2EN = "Dede Vevuvo Rodaz[UR]";
  static inline std::string ModName2RU = "Dede Vevuvo Rodaz[UR]";
  static inline std::string ModName2ESP = "Dede Vevuvo Rodaz[UR]";
  static inline std::string ModName2POR = "Dede Vevuvo Rodaz[UR]";
  static inline std::string ModName2ARA = "Dede Vevuvo Rodaz[UR]";
  static inline std::string ModName3EN = "Zida Ridora Zeviv[IV]";
  static inline std::string ModName3RU = "Zida Ridora Zeviv[IV]";
  static inline std::string ModName3ESP = "Zida Ridora Zeviv[IV]";
  static inline std::string ModName3POR = "Zida Ridora Zeviv[IV]";
  static inline std::string ModName3ARA = "Zida Ridora Zeviv[IV]";
  static inline std::string ModName4EN = "3V Ororuz Avevu";
  static inline std::string ModName4RU = "3V Ororuz Avevu";
  static inline std::string ModName4ESP = "3V Ororuz Avevu";
  static inline std::string ModName4POR = "3V Ororuz Avevu";
  static inline std::string ModName4ARA = "3V Ororuz Avevu";

  // Kept with the catalogue; nothing in the app reads it.
  static inline bool TESTADS = false;

  static inline std::string AboutModeEN1 =
      "VO VOD Pack is designed for those who are accustomed to see on your "
      "computer screen design your favorite game.";
  static inline std::string AboutModeRU1 =
      "VO VOD Pack создан для тех, кто привык видеть на экране компьютера "
      "дизайн любимой игры.";
  static inline std::string AboutModeSpanish1 =
      "VO VOD Pack está diseñado para aquellos que están acostumbrados a ver "
      "en la pantalla de su computadora diseñar su juego favorito.";
  static inline std::string AboutModePortuguese1 =
      "VO VOD Pack foi desenvolvido para quem está acostumado a ver na tela "
      "do seu computador o design do seu jogo favorito.";
  static inline std::string AboutModeArabic1 =
      "تم تصميم VO VOD Pack لأولئك الذين اعتادوا على رؤية تصميم لعبتهم "
      "المفضلة على شاشة الكمبيوتر.";

  static inline std::string AboutModeEN2 =
      "Java combat is based on the cooldown which is a certain time with a "
      "weapon / tool in which you can do the maximum damage with it and can "
      "be visually seen as a loading bar below the cursor";
  static inline std::string AboutModeRU2 =
      "Бой в Java основан на времени восстановления оружия/инструмента, "
      "которое составляет определенное время, при котором вы можете нанести "
      "им максимальный урон, и его можно визуально увидеть в виде полосы "
      "загрузки под курсором.";
  static inline std::string AboutModeSpanish2 =
      "El combate Java se basa en el tiempo de reutilización, que es un "
      "tiempo determinado con un arma/herramienta en el que puedes hacer el "
      "máximo daño con ella y se puede ver visualmente como una barra de "
      "carga debajo del cursor.";
  static inline std::string AboutModePortuguese2 =
      "O combate Java é baseado no cooldown que é um determinado tempo com "
      "uma arma/ferramenta em que você pode causar o dano máximo com ela e "
      "pode ser visto visualmente como uma barra de carregamento abaixo do "
      "cursor";
  static inline std::string AboutModeArabic2 =
      "يعتمد قتال جافا على فترة التهدئة وهي فترة زمنية معينة باستخدام "
      "سلاح/أداة يمكنك من خلالها إحداث أكبر قدر من الضرر بها ويمكن رؤيتها "
      "بصريًا على أنها شريط تحميل أسفل المؤشر";

  static inline std::string AboutModeEN3 =
      "Attacking with a charged sword, you will make an attack that will "
      "damage all mobs near you only if it is not a critical hit";
  static inline std::string AboutModeRU3 =
      "Атакуя заряженным мечом, вы совершите атаку, которая нанесет урон "
      "всем мобам рядом с вами, только если это не критический удар.";
  static inline std::string AboutModeSpanish3 =
      "Al atacar con una espada cargada, harás un ataque que dañará a todos "
      "los mobs que estén cerca de ti, solo si no es un golpe crítico";
  static inline std::string AboutModePortuguese3 =
      "Atacando com uma espada carregada, você fará um ataque que "
      "danificará todos os mobs próximos a você apenas se não for um acerto "
      "crítico";
  static inline std::string AboutModeArabic3 =
      "عند الهجوم بسيف مشحون، سوف تقوم بهجوم من شأنه أن يلحق الضرر بجميع "
      "الغوغاء القريبين منك فقط إذا لم تكن ضربة حاسمة";

  static inline std::string AboutModeEN4 =
      "This addons goal is to provide a better combat experience it does "
      "this by adding a new combat system, better animations, new weapons "
      "and special mechanics to weapons with each type of weapon having a "
      "unique use.";
  static inline std::string AboutModeRU4 =
      "Цель этого дополнения — обеспечить лучший боевой опыт, он делает это "
      "путем добавления новой боевой системы, улучшенной анимации, нового "
      "оружия и специальной механики к оружию, причем каждый тип оружия "
      "имеет уникальное применение.";
  static inline std::string AboutModeSpanish4 =
      "El objetivo de este complemento es brindar una mejor experiencia de "
      "combate. Lo logra agregando un nuevo sistema de combate, mejores "
      "animaciones, nuevas armas y mecánicas especiales a las armas, y cada "
      "tipo de arma tiene un uso único.";
  static inline std::string AboutModePortuguese4 =
      "O objetivo deste complemento é fornecer uma melhor experiência de "
      "combate, adicionando um novo sistema de combate, melhores animações, "
      "novas armas e mecânicas especiais às armas, com cada tipo de arma "
      "tendo um uso único.";
  static inline std::string AboutModeArabic4 =
      "هدف هذه الإضافات هو توفير تجربة قتالية أفضل، ويتم ذلك عن طريق إضافة "
      "نظام قتالي جديد ورسوم متحركة أفضل وأسلحة جديدة وآليات خاصة للأسلحة "
      "مع استخدام فريد لكل نوع من الأسلحة.";

  static inline std::string FileName1 = "1quellmarjavaPCGui.mcpack";
  static inline std::string FileName2 = "2quellmarjavaJavaCombatBP.mcpack";
  static inline std::string FileName3 = "3quellmarjavaJavaCombatRP.mcpack";
  static inline std::string FileName4 = "4quellmarjava3dcombat.mcaddon";

  static inline std::string Skin1 = "quellmarjavaskin1.png";
  static inline std::string Skin2 = "quellmarjavaskin2.png";
  static inline std::string Skin3 = "quellmarjavaskin3.png";
  static inline std::string Skin4 = "quellmarjavaskin4.png";
  static inline std::string Skin5 = "quellmarjavaskin5.png";
  // The sixth skin slot has no picture of its own: the extension alone.
  static inline std::string Skin6 = ".png";

  static void Describe(engine::TypeBuilder<Catalogue>& type);
};
