#pragma once

// The link's resource strings looked up in the installed language module's
// catalogue (context "ResourceStrings"); a text it lacks stays built in.

#include "link/resource_strings.h"

namespace tolva::app {

class TranslatedResourceStrings final : public link::ResourceStrings {
 public:
  std::string Pattern(link::ResourceString id) const override;
};

}  // namespace tolva::app
