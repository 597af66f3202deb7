/*
 * Fills slots 0 to 3, the numbers used by the tags in Icons, so both must change together.
 */
#include "core/Icons.h"

#include "platform/ui/Text.h"

namespace bellhop {

void RegisterTextIcons() {
    TextIcons::Set(0, "art/icons/gem.svg");
    TextIcons::Set(1, "art/icons/coin.svg");
    TextIcons::Set(2, "art/icons/arrow_rise.svg");
    TextIcons::Set(3, "art/icons/arrow_fall.svg");
}

}  // namespace bellhop
