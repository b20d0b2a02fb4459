// An item slot that another program saved into (or changed) since this window last read or
// wrote the group: the question asked before an item save writes over it.
#pragma once

#include <cstdint>
#include <string>

// Yes writes over the item `name` there, No saves nothing.
std::string TakenItemQuestion(const std::string& path, int16_t index, const std::string& name);
inline constexpr const char* kTakenItemTitle = "Item saved by another program";
