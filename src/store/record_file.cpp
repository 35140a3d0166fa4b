#include "store/record_file.h"

namespace velmora {

std::optional<std::string> ReadRecordFile(const State&, int, float, BbsRecord&) { return std::nullopt; }
std::optional<std::string> LoadBbsRecord(State&, int) { return std::nullopt; }
void SaveBbsRecord(State&, int) {}
void ClearBbsRecord(State&) {}
std::string RecordFileBytes(const BbsRecord&, float) { return {}; }

}  // namespace velmora
