#include "desktop/render/overlay_words.h"

#include <array>
#include <cstddef>

namespace render {

namespace {

using content::Language;
using content::LocalizedText;

// In the order of OverlayWord. The consent text names the buttons by
// their labels, so that a reader in any language finds what it refers to.
// Countdowns keep Western digits in every language: the number in the
// close button's ring is the same one.
constexpr std::array<LocalizedText, std::size(kAllOverlayWords)> kWords{{
    // AdTag
    {"Ad", "Реклама", "Anuncio", "Anúncio", "إعلان"},
    // TestBanner
    {"Test banner", "Тестовый баннер", "Banner de prueba", "Banner de teste", "بانر تجريبي"},
    // Interstitial
    {"Interstitial", "Полноэкранная реклама", "Anuncio intersticial", "Anúncio intersticial", "إعلان بيني"},
    // RewardedVideo
    {"Rewarded video", "Видео с наградой", "Video con recompensa", "Vídeo premiado", "فيديو بمكافأة"},
    // AdHeadline
    {"Stand-in ad", "Тестовая реклама", "Anuncio de prueba", "Anúncio de teste", "إعلان تجريبي"},
    // RewardIn
    {"Reward in {}", "Награда через {}", "Recompensa en {}", "Recompensa em {}", "المكافأة بعد {}"},
    // RewardEarned
    {"Reward earned: you can close the video", "Награда получена: видео можно закрыть",
     "Recompensa obtenida: ya puedes cerrar el video", "Recompensa recebida: você já pode fechar o vídeo",
     "حصلت على المكافأة: يمكنك إغلاق الفيديو"},
    // CloseAdIn
    {"You can close the ad in {}", "Рекламу можно закрыть через {}", "Podrás cerrar el anuncio en {}",
     "Você poderá fechar o anúncio em {}", "يمكنك إغلاق الإعلان بعد {}"},
    // CloseAdNow
    {"You can close the ad now", "Теперь рекламу можно закрыть", "Ya puedes cerrar el anuncio",
     "Agora você pode fechar o anúncio", "يمكنك إغلاق الإعلان الآن"},
    // Seconds
    {"{} s", "{} с", "{} s", "{} s", "{} ث"},
    // LearnMore
    {"Learn more", "Подробнее", "Más información", "Saiba mais", "مزيد من المعلومات"},
    // Close
    {"Close", "Закрыть", "Cerrar", "Fechar", "إغلاق"},
    // ConsentTitle
    {"Your privacy", "Ваша конфиденциальность", "Tu privacidad", "Sua privacidade", "خصوصيتك"},
    // PrivacyOptionsTitle
    {"Privacy options", "Настройки конфиденциальности", "Opciones de privacidad", "Opções de privacidade",
     "خيارات الخصوصية"},
    // ConsentBody
    {"This app and its partners use identifiers on your device to show ads, including personalised ads, "
     "and to measure how they perform. Accept to allow personalised ads, or reject to see only "
     "non-personalised ones. You can change your choice at any time in the app's privacy options.",
     "Это приложение и его партнёры используют идентификаторы на вашем устройстве, чтобы показывать "
     "рекламу, в том числе персонализированную, и оценивать её эффективность. Нажмите «Принять», чтобы "
     "разрешить персонализированную рекламу, или «Отклонить», чтобы видеть только неперсонализированную. "
     "Изменить выбор можно в любое время в настройках конфиденциальности приложения.",
     "Esta aplicación y sus socios usan identificadores de tu dispositivo para mostrar anuncios, incluidos "
     "anuncios personalizados, y para medir su rendimiento. Pulsa «Aceptar» para permitir los anuncios "
     "personalizados o «Rechazar» para ver solo anuncios no personalizados. Puedes cambiar tu elección en "
     "cualquier momento en las opciones de privacidad de la aplicación.",
     "Este app e seus parceiros usam identificadores do seu dispositivo para exibir anúncios, inclusive "
     "anúncios personalizados, e para medir o desempenho deles. Toque em \"Aceitar\" para permitir anúncios "
     "personalizados ou em \"Rejeitar\" para ver apenas anúncios não personalizados. Você pode mudar sua "
     "escolha a qualquer momento nas opções de privacidade do app.",
     "يستخدم هذا التطبيق وشركاؤه معرّفات على جهازك لعرض الإعلانات، بما فيها الإعلانات المخصّصة، ولقياس "
     "أدائها. اختر «قبول» للسماح بالإعلانات المخصّصة، أو «رفض» لعرض الإعلانات غير المخصّصة فقط. يمكنك "
     "تغيير اختيارك في أي وقت من خيارات الخصوصية في التطبيق."},
    // Accept
    {"Accept", "Принять", "Aceptar", "Aceitar", "قبول"},
    // Reject
    {"Reject", "Отклонить", "Rechazar", "Rejeitar", "رفض"},
    // Share
    {"Share", "Поделиться", "Compartir", "Compartilhar", "مشاركة"},
    // Copy
    {"Copy", "Копировать", "Copiar", "Copiar", "نسخ"},
}};

constexpr std::string_view kPlaceholder = "{}";

// The table is indexed by the word, so the list of all words must run in
// the enumeration's order.
constexpr bool InEnumerationOrder() {
  for (std::size_t i = 0; i < std::size(kAllOverlayWords); ++i) {
    if (static_cast<std::size_t>(kAllOverlayWords[i]) != i) return false;
  }
  return true;
}
static_assert(InEnumerationOrder());

}  // namespace

std::string_view WordIn(OverlayWord word, Language language) {
  return content::Choose(kWords[static_cast<std::size_t>(word)], language);
}

std::string Filled(OverlayWord word, Language language, std::string_view value) {
  std::string text(WordIn(word, language));
  const auto at = text.find(kPlaceholder);
  if (at != std::string::npos) text.replace(at, kPlaceholder.size(), value);
  return text;
}

std::string SecondsIn(int seconds, Language language) {
  return Filled(OverlayWord::Seconds, language, std::to_string(seconds));
}

}  // namespace render
