/*
 * Returns each link resource string translated in the ResourceStrings context, looked up by its
 * built-in source text, which is indexed by the id.
 */
#include "app/translated_resource_strings.h"

#include <QCoreApplication>
#include <string_view>

namespace tolva::app {

namespace {

// The catalogue's source texts, in the order of link::ResourceString.
constexpr const char* kSourceTexts[] = {
    QT_TRANSLATE_NOOP("ResourceStrings", "NVIO.DLL - Port %s is not available."),
    QT_TRANSLATE_NOOP("ResourceStrings", "Can not link %s [%s]"),
};
// The build fails if a source text here differs from the text the link itself uses, which would
// stop its translation from being found.
static_assert(std::string_view(kSourceTexts[0]) == link::kPortUnavailableMessage);
static_assert(std::string_view(kSourceTexts[1]) == platform::kCanNotLinkPattern);

}  // namespace

std::string TranslatedResourceStrings::Pattern(link::ResourceString id) const {
  const char* source = kSourceTexts[static_cast<int>(id)];
  return QCoreApplication::translate("ResourceStrings", source).toStdString();
}

}  // namespace tolva::app
