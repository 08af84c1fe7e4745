#pragma once

namespace dovra::test {

// From now on the process stops before its stepth step on the file system inside a staging folder of a
// replacement (a file or folder made, a file renamed, linked or removed, by this program, Qt or the database
// engine), says "etapa" and the step's number on its standard output, and waits there until it is sent
// SIGUSR1, which lets it go on. 0 never stops.
void stopAtStagingStep(int step);

// From now on the disk of the staging folders fills at the stepth step: from that step on every write into a
// file of a staging folder fails for want of room (ENOSPC), as on a disk that another program filled. 0
// never fills it.
void fillDiskAtStagingStep(int step);

// From now on the disk of the staging folders has no free entry for a new file or folder from the stepth
// step on: making one inside a staging folder fails for want of room (ENOSPC). 0 leaves room for them.
void exhaustEntriesAtStagingStep(int step);

// From now on, while fail holds, no file is renamed out of a staging folder: each such rename fails with an
// input/output error, as on a disk that fails once the new file is in place.
void failRenamesOutOfStaging(bool fail);

// From now on, while fail holds, the disk fails once a file of a staging folder has been swapped into a
// place outside it (the new database into the database's): from then on every open of the file swapped in
// fails, and so does every rename out of a staging folder (of a file in it or of the folder itself) and
// every making of a file in one, each with an input/output error. Turned off, the disk works again.
void failDiskOnceSwapped(bool fail);

// From now on, while refuse holds, a folder of a replacement in which this process has a file open is not
// renamed: the rename fails for want of permission (EACCES), as on an SMB share.
void refuseRenamesOfOpenFolders(bool refuse);

// From now on, while refuse holds, no folder takes a staging folder's name: the rename of a folder being
// made to that name fails for want of permission (EACCES), whether or not a file is open in it.
void refuseStagingNames(bool refuse);

} // namespace dovra::test
