// The texts of the hand-off card and its list of worlds, in the app's five
// languages. "{}" stands for the part that is filled in, in order (pack
// names, a world's name, a version, a path).
#pragma once

#include "content/language.h"

namespace exporting {

// The card's title: what became of the add-on.
inline constexpr content::LocalizedText kInstalledTitle{"Installed in Minecraft", "Установлено в Minecraft",
                                                        "Instalado en Minecraft", "Instalado no Minecraft",
                                                        "تم التثبيت في Minecraft"};
inline constexpr content::LocalizedText kHandedTitle{
    "Handed to Minecraft", "Передано в Minecraft", "Enviado a Minecraft", "Enviado ao Minecraft", "سُلّم إلى Minecraft"};
inline constexpr content::LocalizedText kOpenedElsewhereTitle{"Opened in another app", "Открыто в другом приложении",
                                                              "Abierto en otra aplicación", "Aberto em outro app",
                                                              "فُتح في تطبيق آخر"};
inline constexpr content::LocalizedText kNotInstalledTitle{"Not installed", "Не установлено", "No instalado",
                                                           "Não instalado", "لم يُثبَّت"};

// A pack's line under its name: "{kind} · {version}".
inline constexpr content::LocalizedText kBehaviorPackKind{
    "Behavior pack", "Набор поведения", "Paquete de comportamiento", "Pacote de comportamento", "حزمة سلوك"};
inline constexpr content::LocalizedText kResourcePackKind{"Resource pack", "Набор ресурсов", "Paquete de recursos",
                                                          "Pacote de recursos", "حزمة موارد"};
inline constexpr content::LocalizedText kSkinPackKind{"Skin pack", "Набор скинов", "Paquete de aspectos",
                                                      "Pacote de skins", "حزمة سكنات"};
inline constexpr content::LocalizedText kMorePacksText{"More packs: {}.", "Ещё наборов: {}.", "Más paquetes: {}.",
                                                       "Mais pacotes: {}.", "حزم أخرى: {}."};

// What came with the add-on, and what it still needs: {} the add-on's
// pack, then the others.
inline constexpr content::LocalizedText kCameWithText{
    "{} needs {}, so it was installed too.", "Для {} нужен {}, поэтому он тоже установлен.",
    "{} necesita {}, así que también se ha instalado.", "{} precisa de {}, então também foi instalado.",
    "يحتاج {} إلى {}، لذا ثُبّت أيضًا."};
inline constexpr content::LocalizedText kStillNeedsText{
    "{} needs {}: install it too.", "Для {} нужен {}: установите его тоже.", "{} necesita {}: instálalo también.",
    "{} precisa de {}: instale-o também.", "يحتاج {} إلى {}: ثبّته أيضًا."};
// A pack needed that neither the app nor the game's folder knows by name.
inline constexpr content::LocalizedText kUnknownPackText{"a pack with the id {}", "набор с идентификатором {}",
                                                         "un paquete con el identificador {}",
                                                         "um pacote com o identificador {}", "حزمة بالمعرّف {}"};
inline constexpr content::LocalizedText kRestartToSeeText{
    "Minecraft is running: the packs appear in it after it restarts.",
    "Minecraft запущен: наборы появятся в нём после перезапуска.",
    "Minecraft está abierto: los paquetes aparecerán cuando se reinicie.",
    "O Minecraft está aberto: os pacotes aparecem depois que ele reiniciar.",
    "Minecraft قيد التشغيل: ستظهر الحزم فيه بعد إعادة تشغيله."};

// The next step, where the app can take it.
inline constexpr content::LocalizedText kNextInWorldText{
    "Next: turn the packs on in a world.", "Дальше: включите наборы в мире.", "Ahora: activa los paquetes en un mundo.",
    "Agora: ative os pacotes em um mundo.", "التالي: فعّل الحزم في عالم."};
inline constexpr content::LocalizedText kNextEverywhereText{
    "Next: turn it on for the whole game.", "Дальше: включите его для всей игры.",
    "Ahora: actívalo para todo el juego.", "Agora: ative-o para o jogo todo.", "التالي: فعّله للعبة كلها."};
// Where only the game can take it: in the game's own settings.
inline constexpr content::LocalizedText kInGameWorldText{
    "In Minecraft, turn the packs on in a world's settings, under Behavior Packs and Resource Packs.",
    "В Minecraft включите наборы в настройках мира, в разделах «Наборы параметров поведения» и «Наборы ресурсов».",
    "En Minecraft, activa los paquetes en los ajustes de un mundo, en Paquetes de comportamiento y Paquetes de "
    "recursos.",
    "No Minecraft, ative os pacotes nas configurações de um mundo, em Pacotes de comportamento e Pacotes de "
    "recursos.",
    "في Minecraft، فعّل الحزم من إعدادات العالم، ضمن حزم السلوك وحزم الموارد."};
inline constexpr content::LocalizedText kInGameGlobalText{
    "In Minecraft, turn it on under Settings, Global Resources.",
    "В Minecraft включите его в разделе «Настройки», «Глобальные ресурсы».",
    "En Minecraft, actívalo en Ajustes, Recursos globales.",
    "No Minecraft, ative-o em Configurações, Recursos globais.", "في Minecraft، فعّله من الإعدادات، الموارد العامة."};

// The buttons the component labels.
inline constexpr content::LocalizedText kTurnOnInWorldLabel{"Turn on in a world", "Включить в мире",
                                                            "Activar en un mundo", "Ativar em um mundo", "فعّل في عالم"};
inline constexpr content::LocalizedText kTurnOnEverywhereLabel{
    "Turn on everywhere", "Включить везде", "Activar en todas partes", "Ativar em todo lugar", "فعّل في كل مكان"};

// What turning on came to: {} a world's name, then the packs.
inline constexpr content::LocalizedText kOnInWorldText{"On in “{}”: {}.", "Включено в мире «{}»: {}.",
                                                       "Activado en «{}»: {}.", "Ativado em “{}”: {}.",
                                                       "مُفعّل في «{}»: {}."};
inline constexpr content::LocalizedText kOnEverywhereText{"On for the whole game: {}.", "Включено для всей игры: {}.",
                                                          "Activado para todo el juego: {}.",
                                                          "Ativado para o jogo todo: {}.", "مُفعّل للعبة كلها: {}."};
inline constexpr content::LocalizedText kNotForPlaceText{"{} cannot be turned on there.", "{} нельзя включить здесь.",
                                                         "{} no se puede activar ahí.", "{} não pode ser ativado aí.",
                                                         "لا يمكن تفعيل {} هناك."};
inline constexpr content::LocalizedText kNotThereYetText{
    "{} is not in Minecraft's folder yet.", "{} ещё нет в папке Minecraft.",
    "{} todavía no está en la carpeta de Minecraft.", "{} ainda não está na pasta do Minecraft.",
    "{} ليس في مجلد Minecraft بعد."};
inline constexpr content::LocalizedText kCloseGameFirstText{
    "Close Minecraft first: it keeps its lists of packs open while it runs.",
    "Сначала закройте Minecraft: пока он запущен, его списки наборов открыты.",
    "Cierra Minecraft primero: mientras está abierto, mantiene abiertas sus listas de paquetes.",
    "Feche o Minecraft primeiro: enquanto está aberto, ele mantém suas listas de pacotes abertas.",
    "أغلق Minecraft أولًا: فهو يُبقي قوائم حزمه مفتوحة أثناء تشغيله."};
inline constexpr content::LocalizedText kListUnusableText{
    "The list of packs cannot be read, so nothing was changed.",
    "Список наборов не читается, поэтому ничего не изменено.",
    "No se puede leer la lista de paquetes, así que no se ha cambiado nada.",
    "A lista de pacotes não pode ser lida, então nada foi alterado.", "تتعذر قراءة قائمة الحزم، لذا لم يتغير شيء."};
inline constexpr content::LocalizedText kNoSuchWorldText{"That world is no longer there.", "Этого мира больше нет.",
                                                         "Ese mundo ya no está.", "Esse mundo não existe mais.",
                                                         "لم يعد ذلك العالم موجودًا."};
inline constexpr content::LocalizedText kNoGameFolderText{
    "Minecraft's folder is not on this device.", "Папки Minecraft на этом устройстве нет.",
    "La carpeta de Minecraft no está en este dispositivo.", "A pasta do Minecraft não está neste dispositivo.",
    "مجلد Minecraft غير موجود على هذا الجهاز."};
inline constexpr content::LocalizedText kListNotWrittenText{
    "The list of packs could not be written; nothing was changed.",
    "Не удалось записать список наборов; ничего не изменено.",
    "No se pudo escribir la lista de paquetes; no se ha cambiado nada.",
    "Não foi possível gravar a lista de pacotes; nada foi alterado.", "تعذرت كتابة قائمة الحزم؛ لم يتغير شيء."};

// Opening the game, the folder, the clipboard.
inline constexpr content::LocalizedText kGameNotStartedText{
    "Minecraft could not be started.", "Не удалось запустить Minecraft.", "No se pudo iniciar Minecraft.",
    "Não foi possível iniciar o Minecraft.", "تعذر تشغيل Minecraft."};
inline constexpr content::LocalizedText kFolderNotShownText{
    "The folder could not be opened: {}", "Не удалось открыть папку: {}", "No se pudo abrir la carpeta: {}",
    "Não foi possível abrir a pasta: {}", "تعذر فتح المجلد: {}"};
inline constexpr content::LocalizedText kPathCopiedText{"The path is copied.", "Путь скопирован.", "Ruta copiada.",
                                                        "Caminho copiado.", "تم نسخ المسار."};
inline constexpr content::LocalizedText kPathNotCopiedText{
    "The path could not be copied: {}", "Не удалось скопировать путь: {}", "No se pudo copiar la ruta: {}",
    "Não foi possível copiar o caminho: {}", "تعذر نسخ المسار: {}"};

// The list of worlds.
inline constexpr content::LocalizedText kWorldsUnreadableText{
    "Minecraft's worlds could not be read.", "Не удалось прочитать миры Minecraft.",
    "No se pudieron leer los mundos de Minecraft.", "Não foi possível ler os mundos do Minecraft.",
    "تعذرت قراءة عوالم Minecraft."};
inline constexpr content::LocalizedText kLastPlayedText{"Last played {}", "Последняя игра: {}", "Última partida: {}",
                                                        "Jogado por último: {}", "آخر لعب: {}"};
inline constexpr content::LocalizedText kNeverPlayedText{"Not played yet", "Ещё не играли", "Sin jugar todavía",
                                                         "Ainda não jogado", "لم يُلعب بعد"};

}  // namespace exporting
