#include "store/data_folder.h"

namespace velmora {

std::optional<std::string> DataFolder::Read(std::string_view) const { return std::nullopt; }
void DataFolder::Replace(std::string_view, std::string_view) {}
bool DataFolder::Fails(FileStep, int&) { return false; }

}  // namespace velmora
