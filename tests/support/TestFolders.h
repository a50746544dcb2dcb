// Where the test programs keep their files.
//
// Each test makes a data folder, copies a database of a few megabytes into
// it, lets the engine write pages and lock tables beside it, saves settings
// files (synced to disk by QSaveFile) and removes it all at its end. On a
// disk file system each of these steps costs the journal, file syncs and the
// removal of written blocks, which the tests have no use for: a third of a
// database test's CPU time went to the kernel.
//
// UseMemoryFolders() therefore moves the tests' temporary folder (TMPDIR,
// which TempDir, QTemporaryDir and the database templates use) and the
// engine's lock folder (FIREBIRD_LOCK) into a folder of this user's own below
// /dev/shm, when that is a memory file system with room to spare. Each test
// still has its own data folder and copy of the database; the child
// processes the tests start inherit both settings. Nothing changes where
// the user named a temporary folder (TMPDIR set) or where /dev/shm is
// missing, small, or holds a folder of that name that is not ours. (The
// folders DOVRA_KEEP_TEST_DIRS keeps are then below /dev/shm/dovra-tests-<uid>/tmp.)
#pragma once

namespace dovra::test {

// Call at the start of a test program's main, before the engine's set-up.
void UseMemoryFolders();

}  // namespace dovra::test
