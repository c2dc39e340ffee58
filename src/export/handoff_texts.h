// The texts that tell the user what became of an add-on's hand-off, in the
// app's five languages. "{}" stands for the part that is filled in (pack
// names, a version, a path).
#pragma once

#include "content/language.h"

namespace exporting {

// The hand-off line's summary; the card under it says what to do next for
// each kind of pack.
inline constexpr content::LocalizedText kInstalledInGameText{
    "Installed in Minecraft: {}.", "Установлено в Minecraft: {}.", "Instalado en Minecraft: {}.",
    "Instalado no Minecraft: {}.", "تم التثبيت في Minecraft: {}."};

inline constexpr content::LocalizedText kKeptNewerText{
    "A newer version of {} was installed already and was kept.",
    "Более новая версия {} уже была установлена и сохранена.",
    "Ya había instalada una versión más reciente de {}; se ha conservado.",
    "Uma versão mais recente de {} já estava instalada e foi mantida.",
    "كان إصدار أحدث من {} مثبتًا بالفعل وتم الاحتفاظ به."};

// The game took the package (the app registered for it is Minecraft).
inline constexpr content::LocalizedText kOpenedText{
    "The add-on was handed to Minecraft, which imports it.", "Аддон передан в Minecraft для импорта.",
    "El complemento se ha enviado a Minecraft, que lo importa.",
    "O complemento foi enviado ao Minecraft, que o importa.", "تم تسليم الإضافة إلى Minecraft لاستيرادها."};

// The running game took the package through its own import screen.
inline constexpr content::LocalizedText kImportedByRunningGameText{
    "Minecraft is running, so the add-on was handed to it: it imports the add-on on its own screen.",
    "Minecraft запущен, поэтому аддон передан ему: он импортирует аддон на своём экране.",
    "Minecraft está abierto, así que el complemento se le ha enviado: lo importa en su propia pantalla.",
    "O Minecraft está aberto, então o complemento foi enviado a ele: ele o importa na própria tela.",
    "Minecraft قيد التشغيل، لذا سُلّمت الإضافة إليه: وهو يستوردها على شاشته."};

// Another app than the game took the package: {} is the app's name, the
// second {} where the package is saved.
inline constexpr content::LocalizedText kOpenedWithOtherAppText{
    "The add-on was opened with {}, the app this device opens such files with; Minecraft did not get it. The "
    "package is saved at {}",
    "Аддон открыт в приложении {}, которым это устройство открывает такие файлы; Minecraft его не получил. "
    "Пакет сохранён здесь: {}",
    "El complemento se abrió con {}, la aplicación con la que este dispositivo abre estos archivos; Minecraft no "
    "lo recibió. El paquete está guardado en {}",
    "O complemento foi aberto com {}, o app com que este dispositivo abre esses arquivos; o Minecraft não o "
    "recebeu. O pacote está salvo em {}",
    "فُتحت الإضافة باستخدام {}، وهو التطبيق الذي يفتح به هذا الجهاز مثل هذه الملفات؛ ولم يستلمها Minecraft. "
    "الحزمة محفوظة في {}"};

// An app took the package, and which one is not known.
inline constexpr content::LocalizedText kOpenedWithSomeAppText{
    "The add-on was handed to the app this device opens such files with. If that is not Minecraft, open the "
    "package from Minecraft: it is saved at {}",
    "Аддон передан приложению, которым это устройство открывает такие файлы. Если это не Minecraft, откройте "
    "пакет из Minecraft: он сохранён здесь: {}",
    "El complemento se envió a la aplicación con la que este dispositivo abre estos archivos. Si no es "
    "Minecraft, abre el paquete desde Minecraft: está guardado en {}",
    "O complemento foi enviado ao app com que este dispositivo abre esses arquivos. Se não for o Minecraft, "
    "abra o pacote pelo Minecraft: ele está salvo em {}",
    "سُلّمت الإضافة إلى التطبيق الذي يفتح به هذا الجهاز مثل هذه الملفات. إن لم يكن Minecraft، فافتح الحزمة من "
    "Minecraft: إنها محفوظة في {}"};

inline constexpr content::LocalizedText kNoAppText{
    "No app could open the add-on. Is Minecraft installed? The package is saved at {}",
    "Ни одно приложение не смогло открыть аддон. Установлен ли Minecraft? Пакет сохранён здесь: {}",
    "Ninguna aplicación pudo abrir el complemento. ¿Está instalado Minecraft? El paquete está guardado en {}",
    "Nenhum app conseguiu abrir o complemento. O Minecraft está instalado? O pacote está salvo em {}",
    "لم يتمكن أي تطبيق من فتح الإضافة. هل Minecraft مثبت؟ الحزمة محفوظة في {}"};

inline constexpr content::LocalizedText kFailedText{
    "The add-on could not be written into Minecraft's folder. Nothing was changed.",
    "Не удалось записать аддон в папку Minecraft. Ничего не изменено.",
    "No se pudo escribir el complemento en la carpeta de Minecraft. No se ha cambiado nada.",
    "Não foi possível gravar o complemento na pasta do Minecraft. Nada foi alterado.",
    "تعذرت كتابة الإضافة في مجلد Minecraft. لم يتغير شيء."};

// The install waits for another install into Minecraft's folder to end.
inline constexpr content::LocalizedText kWaitingForInstallText{
    "Another install into Minecraft's folder is running; waiting for it to end…",
    "В папку Minecraft уже идёт другая установка; ожидание её завершения…",
    "Hay otra instalación en curso en la carpeta de Minecraft; esperando a que termine…",
    "Outra instalação na pasta do Minecraft está em andamento; aguardando o término…",
    "يجري تثبيت آخر في مجلد Minecraft؛ بانتظار انتهائه…"};

// A failure whose undoing failed too: the installer finishes it on its
// next run.
inline constexpr content::LocalizedText kFailedLeftChangedText{
    "The add-on could not be written into Minecraft's folder, and part of the change could not be undone yet. "
    "Install it again to put the folder right.",
    "Не удалось записать аддон в папку Minecraft, и часть изменений пока не удалось отменить. "
    "Установите его ещё раз, чтобы привести папку в порядок.",
    "No se pudo escribir el complemento en la carpeta de Minecraft y parte del cambio aún no se ha podido deshacer. "
    "Instálelo de nuevo para dejar la carpeta en orden.",
    "Não foi possível gravar o complemento na pasta do Minecraft e parte da alteração ainda não pôde ser desfeita. "
    "Instale-o novamente para deixar a pasta em ordem.",
    "تعذرت كتابة الإضافة في مجلد Minecraft، ولم يتسنَّ التراجع عن جزء من التغيير بعد. "
    "ثبّتها مرة أخرى لإصلاح المجلد."};

inline constexpr content::LocalizedText kNoFileText{
    "The add-on's package was not found where it was saved.", "Пакет аддона не найден там, где он был сохранён.",
    "No se encontró el paquete del complemento donde se guardó.",
    "O pacote do complemento não foi encontrado onde foi salvo.", "لم يُعثر على حزمة الإضافة حيث حُفظت."};

// Why a package is not fit for the game; each is followed by kNotHandedOnText
// or kNotInstalledText.
inline constexpr content::LocalizedText kDamagedPackageText{
    "The add-on's package is damaged or is not an add-on archive.",
    "Пакет аддона повреждён или не является архивом аддона.",
    "El paquete del complemento está dañado o no es un archivo de complemento.",
    "O pacote do complemento está danificado ou não é um arquivo de complemento.",
    "حزمة الإضافة تالفة أو ليست أرشيف إضافة."};

inline constexpr content::LocalizedText kUnsafePackageText{
    "The add-on's package holds files that would be written outside the game's folders.",
    "Пакет аддона содержит файлы, которые записались бы за пределы папок игры.",
    "El paquete del complemento contiene archivos que se escribirían fuera de las carpetas del juego.",
    "O pacote do complemento contém arquivos que seriam gravados fora das pastas do jogo.",
    "تحتوي حزمة الإضافة على ملفات ستُكتب خارج مجلدات اللعبة."};

inline constexpr content::LocalizedText kOversizedPackageText{
    "The add-on's package is too large to unpack safely.", "Пакет аддона слишком велик для безопасной распаковки.",
    "El paquete del complemento es demasiado grande para descomprimirlo con seguridad.",
    "O pacote do complemento é grande demais para ser descompactado com segurança.",
    "حزمة الإضافة كبيرة جدًا بحيث لا يمكن فكها بأمان."};

inline constexpr content::LocalizedText kNoManifestText{
    "The add-on's package has no readable pack manifest.", "В пакете аддона нет читаемого манифеста набора.",
    "El paquete del complemento no tiene un manifiesto de paquete legible.",
    "O pacote do complemento não tem um manifesto de pacote legível.",
    "لا تحتوي حزمة الإضافة على بيان حزمة قابل للقراءة."};

inline constexpr content::LocalizedText kNotHandedOnText{
    "It was not handed on to Minecraft.", "Он не передан в Minecraft.", "No se ha enviado a Minecraft.",
    "Ele não foi enviado ao Minecraft.", "لم يتم تسليمها إلى Minecraft."};

inline constexpr content::LocalizedText kNotInstalledText{
    "Nothing was installed.", "Ничего не установлено.", "No se ha instalado nada.", "Nada foi instalado.",
    "لم يتم تثبيت أي شيء."};

inline constexpr content::LocalizedText kUnreadablePackageText{
    "The add-on's package could not be read.", "Не удалось прочитать пакет аддона.",
    "No se pudo leer el paquete del complemento.", "Não foi possível ler o pacote do complemento.",
    "تعذرت قراءة حزمة الإضافة."};

inline constexpr content::LocalizedText kNotSavedText{
    "The add-on could not be saved on this device. Is the storage full?",
    "Не удалось сохранить аддон на устройстве. Может быть, память заполнена?",
    "No se pudo guardar el complemento en este dispositivo. ¿Está lleno el almacenamiento?",
    "Não foi possível salvar o complemento neste dispositivo. O armazenamento está cheio?",
    "تعذر حفظ الإضافة على هذا الجهاز. هل مساحة التخزين ممتلئة؟"};

// The package check of the hand-off screen.
inline constexpr content::LocalizedText kPackageWholeText{
    "The package is whole: {}.", "Пакет в порядке: {}.", "El paquete está completo: {}.",
    "O pacote está íntegro: {}.", "الحزمة سليمة: {}."};

inline constexpr content::LocalizedText kNothingToCheckText{
    "There is no package to check yet: install the add-on first.",
    "Проверять пока нечего: сначала установите аддон.",
    "Todavía no hay ningún paquete que comprobar: instala primero el complemento.",
    "Ainda não há pacote para verificar: instale o complemento primeiro.",
    "لا توجد حزمة للفحص بعد: ثبّت الإضافة أولًا."};

}  // namespace exporting
