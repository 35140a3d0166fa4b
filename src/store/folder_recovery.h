// What every start does before it reads the folder: a save that was cut
// short (a kill, a power cut, a failure after its commit point) is
// completed, and what a save left behind is removed, so that nothing reads
// a folder that holds part of one operation and part of the one before.
#pragma once

#include "store/data_folder.h"

namespace velmora {

// For the holder of the folder's lock, which keeps it for as long as it
// uses `folder` (the screens, a command that writes): completes a save cut
// short, removes temporary files left behind, and from then on lets the
// folder trust what it reads and writes (DataFolder::WorkUnderLock). Ends
// the program with a message when a found intent file is damaged or the
// completion fails; nothing has been changed then.
void RecoverFolder(DataFolder& folder);

// For a command that only reads, without the lock: when an intent file
// stands in the folder, takes the lock for as long as completing it takes,
// waiting a little for a copy of the program that is saving. Does nothing
// for a folder already worked on under the lock.
void RecoverFolderToRead(DataFolder& folder);

}  // namespace velmora
