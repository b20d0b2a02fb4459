/*
 * Builds the question asked before an item save would overwrite a slot that another program
 * filled, naming the group, slot and the item that would be lost.
 */
#include "groups/item_taken.h"

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

std::string TakenItemQuestion(const std::string& path, int16_t index, const std::string& name) {
  // The slot index is zero-based but shown one-based, so index 0 reads as item 1.
  const std::string item = "item" + Str(static_cast<int16_t>(index + 1));
  return "In the simulation group [" + path + "], " + item + " now holds [" + Trim(name) +
         "], saved there by another program since this window read the group.\r\n\r\nYes: save "
         "the simulation over it; [" + Trim(name) + "] is lost.\r\nNo: save nothing; the files "
         "there stay as they are.";
}
