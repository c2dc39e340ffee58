// The texts of the toasts that report a skin's gallery save, shared by the
// skin exporter's direct saves and the main controller's rewarded grants.
#pragma once

#include "content/language.h"

namespace exporting {

inline constexpr content::LocalizedText kSavedToGalleryText{
    "Saved to Gallery", "Загружено в галерею", "Guardado en la galería", "Salvo na Galeria", "تم الحفظ في المعرض"};

inline constexpr content::LocalizedText kNotSavedToGalleryText{
    "Could not save to Gallery", "Не удалось сохранить в галерею", "No se pudo guardar en la galería",
    "Não foi possível salvar na Galeria", "تعذر الحفظ في المعرض"};

}  // namespace exporting
