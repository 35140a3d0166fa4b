#include "console/file_items.h"

namespace velmora {

void FileWriter::PrintText(std::string_view, Ending) {}
void FileWriter::PrintNumber(float, Ending) {}
void FileWriter::Finish(Ending) {}
float FileReader::ReadNumber() { return 0; }
std::string FileReader::ReadText() { return {}; }
bool FileReader::SkipToItem() { return false; }
void FileReader::FinishItem() {}

}  // namespace velmora
