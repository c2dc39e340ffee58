// The built-in catalogue as scenes and scripts see it through the registry:
// every value, the order and kind of the fields, and that they are
// class-wide.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "content/Catalogue.h"
#include "support/runtime_fixture.h"

namespace content_test {
namespace {


struct Entry {
  const char* name;
  const char* value;  // nullptr for the descriptions, checked separately
};

// The catalogue's table in declaration order (TESTADS is the only boolean).
const std::vector<Entry> kTable = {
    {"ButtonColor", "#00317a"},
    {"TitleColor", "#fa8116"},
    {"ButtonTextColor", "#f5f9ff"},
    {"ModName1", "1"},
    {"ModName2", "1"},
    {"ModName3", "1"},
    {"ModName4", "1"},
    {"ModName1EN", "VO VOD"},
    {"ModName1RU", "VO VOD"},
    {"ModName1ESP", "VO VOD"},
    {"ModName1POR", "VO VOD"},
    {"ModName1ARA", "VO VOD"},
    {"ModName2EN", "Dede Vevuvo Rodaz[UR]"},
    {"ModName2RU", "Dede Vevuvo Rodaz[UR]"},
    {"ModName2ESP", "Dede Vevuvo Rodaz[UR]"},
    {"ModName2POR", "Dede Vevuvo Rodaz[UR]"},
    {"ModName2ARA", "Dede Vevuvo Rodaz[UR]"},
    {"ModName3EN", "Zida Ridora Zeviv[IV]"},
    {"ModName3RU", "Zida Ridora Zeviv[IV]"},
    {"ModName3ESP", "Zida Ridora Zeviv[IV]"},
    {"ModName3POR", "Zida Ridora Zeviv[IV]"},
    {"ModName3ARA", "Zida Ridora Zeviv[IV]"},
    {"ModName4EN", "3V Ororuz Avevu"},
    {"ModName4RU", "3V Ororuz Avevu"},
    {"ModName4ESP", "3V Ororuz Avevu"},
    {"ModName4POR", "3V Ororuz Avevu"},
    {"ModName4ARA", "3V Ororuz Avevu"},
    {"TESTADS", nullptr},
    {"AboutModeEN1",
     "VO VOD Pack is designed for those who are accustomed to see on your computer screen design your favorite game."},
    {"AboutModeRU1", "VO VOD Pack создан для тех, кто привык видеть на экране компьютера дизайн любимой игры."},
    {"AboutModeSpanish1",
     "VO VOD Pack está diseñado para aquellos que están acostumbrados a ver en la pantalla de su computadora diseñar "
     "su juego favorito."},
    {"AboutModePortuguese1",
     "VO VOD Pack foi desenvolvido para quem está acostumado a ver na tela do seu computador o design do seu jogo "
     "favorito."},
    {"AboutModeArabic1", "تم تصميم VO VOD Pack لأولئك الذين اعتادوا على رؤية تصميم لعبتهم المفضلة على شاشة الكمبيوتر."},
    {"AboutModeEN2",
     "Java combat is based on the cooldown which is a certain time with a weapon / tool in which you can do the "
     "maximum damage with it and can be visually seen as a loading bar below the cursor"},
    {"AboutModeRU2",
     "Бой в Java основан на времени восстановления оружия/инструмента, которое составляет определенное время, при "
     "котором вы можете нанести им максимальный урон, и его можно визуально увидеть в виде полосы загрузки под "
     "курсором."},
    {"AboutModeSpanish2",
     "El combate Java se basa en el tiempo de reutilización, que es un tiempo determinado con un arma/herramienta en "
     "el que puedes hacer el máximo daño con ella y se puede ver visualmente como una barra de carga debajo del "
     "cursor."},
    {"AboutModePortuguese2",
     "O combate Java é baseado no cooldown que é um determinado tempo com uma arma/ferramenta em que você pode causar "
     "o dano máximo com ela e pode ser visto visualmente como uma barra de carregamento abaixo do cursor"},
    {"AboutModeArabic2",
     "يعتمد قتال جافا على فترة التهدئة وهي فترة زمنية معينة باستخدام سلاح/أداة يمكنك من خلالها إحداث أكبر قدر من "
     "الضرر بها ويمكن رؤيتها بصريًا على أنها شريط تحميل أسفل المؤشر"},
    {"AboutModeEN3",
     "Attacking with a charged sword, you will make an attack that will damage all mobs near you only if it is not a "
     "critical hit"},
    {"AboutModeRU3",
     "Атакуя заряженным мечом, вы совершите атаку, которая нанесет урон всем мобам рядом с вами, только если это не "
     "критический удар."},
    {"AboutModeSpanish3", nullptr},
    {"AboutModePortuguese3",
     "Atacando com uma espada carregada, você fará um ataque que danificará todos os mobs próximos a você apenas se "
     "não for um acerto crítico"},
    {"AboutModeArabic3",
     "عند الهجوم بسيف مشحون، سوف تقوم بهجوم من شأنه أن يلحق الضرر بجميع الغوغاء القريبين منك فقط إذا لم تكن ضربة "
     "حاسمة"},
    {"AboutModeEN4",
     "This addons goal is to provide a better combat experience it does this by adding a new combat system, better "
     "animations, new weapons and special mechanics to weapons with each type of weapon having a unique use."},
    {"AboutModeRU4",
     "Цель этого дополнения — обеспечить лучший боевой опыт, он делает это путем добавления новой боевой системы, "
     "улучшенной анимации, нового оружия и специальной механики к оружию, причем каждый тип оружия имеет уникальное "
     "применение."},
    {"AboutModeSpanish4",
     "El objetivo de este complemento es brindar una mejor experiencia de combate. Lo logra agregando un nuevo "
     "sistema de combate, mejores animaciones, nuevas armas y mecánicas especiales a las armas, y cada tipo de arma "
     "tiene un uso único."},
    {"AboutModePortuguese4",
     "O objetivo deste complemento é fornecer uma melhor experiência de combate, adicionando um novo sistema de "
     "combate, melhores animações, novas armas e mecânicas especiais às armas, com cada tipo de arma tendo um uso "
     "único."},
    {"AboutModeArabic4",
     "هدف هذه الإضافات هو توفير تجربة قتالية أفضل، ويتم ذلك عن طريق إضافة نظام قتالي جديد ورسوم متحركة أفضل وأسلحة "
     "جديدة وآليات خاصة للأسلحة مع استخدام فريد لكل نوع من الأسلحة."},
    {"FileName1", "1quellmarjavaPCGui.mcpack"},
    {"FileName2", "2quellmarjavaJavaCombatBP.mcpack"},
    {"FileName3", "3quellmarjavaJavaCombatRP.mcpack"},
    {"FileName4", "4quellmarjava3dcombat.mcaddon"},
    {"Skin1", "quellmarjavaskin1.png"},
    {"Skin2", "quellmarjavaskin2.png"},
    {"Skin3", "quellmarjavaskin3.png"},
    {"Skin4", "quellmarjavaskin4.png"},
    {"Skin5", "quellmarjavaskin5.png"},
    {"Skin6", ".png"},
};

class CatalogueTest : public RuntimeFixture {
 protected:
  const engine::TypeInfo& Type() {
    const auto* type = engine::TypeRegistry().Find("quellmarcorporationjavaedition");
    if (!type) throw std::runtime_error("the catalogue is not registered");
    return *type;
  }
};

TEST_F(CatalogueTest, HasItsFiftyEightClassWideFieldsInDeclarationOrder) {
  const auto& fields = Type().fields;
  ASSERT_EQ(kTable.size(), 58u);
  ASSERT_EQ(fields.size(), kTable.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i].name);
    EXPECT_EQ(fields[i].name, kTable[i].name) << "field " << i + 1;
    EXPECT_TRUE(fields[i].classWide);
    const bool isFlag = fields[i].name == "TESTADS";
    EXPECT_EQ(fields[i].kind, isFlag ? engine::FieldKind::Bool : engine::FieldKind::String);
  }
  EXPECT_TRUE(Type().operations.empty()) << "the catalogue has no operations";
}

TEST_F(CatalogueTest, EveryValueIsAsTheTableHasIt) {
  for (const Entry& entry : kTable) {
    SCOPED_TRACE(entry.name);
    const auto* field = Type().FindField(entry.name);
    ASSERT_NE(field, nullptr);
    const engine::FieldValue value = field->get(nullptr);
    if (std::string(entry.name) == "TESTADS") {
      EXPECT_EQ(value, engine::FieldValue(false));
    } else if (entry.value) {
      EXPECT_EQ(value, engine::FieldValue(std::string(entry.value)));
    }
  }
}

TEST_F(CatalogueTest, TheRegistryReadsTheSameCopyTheScreensRead) {
  const auto* field = Type().FindField("FileName3");
  ASSERT_NE(field, nullptr);
  const std::string saved = Catalogue::FileName3;
  field->set(nullptr, std::string("changed.mcpack"));
  EXPECT_EQ(Catalogue::FileName3, "changed.mcpack");
  Catalogue::FileName3 = saved;
  EXPECT_EQ(field->get(nullptr), engine::FieldValue(saved));
}

TEST_F(CatalogueTest, TheSpanishTextOfTheThirdAddOnTellsTheSameAttack) {
  const std::string& text = Catalogue::AboutModeSpanish3;
  for (const char* word : {"espada cargada", "mobs", "golpe crítico"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
  // Like its English, Portuguese and Arabic versions it ends without a full
  // stop and without a line break.
  EXPECT_NE(text.back(), '.');
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(CatalogueTest, NoTextEndsInALineBreakAndTheSixthSkinIsTheExtensionAlone) {
  for (const Entry& entry : kTable) {
    const auto* field = Type().FindField(entry.name);
    ASSERT_NE(field, nullptr);
    const engine::FieldValue value = field->get(nullptr);
    if (const auto* text = std::get_if<std::string>(&value)) {
      ASSERT_FALSE(text->empty()) << entry.name;
      EXPECT_NE(text->back(), '\n') << entry.name;
    }
  }
  EXPECT_EQ(Catalogue::Skin6, ".png");
}

}  // namespace
}  // namespace content_test
