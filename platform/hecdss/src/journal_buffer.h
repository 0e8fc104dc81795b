// A VFS over the system's default one that gathers the writes SQLite makes
// to a rollback journal during a transaction and hands them to the system
// in one write, before anything else touches that journal and before the
// database file itself is written, truncated or synced. On disk nothing
// changes: the journal is complete in the system's cache before the first
// page of the database changes, as SQLite's crash safety requires, and no
// other process reads a journal while its writer holds the write lock.
//
// It also keeps a journal open from one call to the next, where SQLite
// would close it at the end of every call and open it anew (with its stat
// calls and change of owner) in the next transaction. A kept journal
// serves an open of its path only while it is still the file there: a
// connection that sets its journal mode back to DELETE, here or in another
// process, removes the journal, and does so holding the write lock, so a
// writer's check holds for its whole transaction.
//
// Every other call goes straight to the system's VFS. Only this library's
// connections use it; the library's one mutex serialises them.
#pragma once

#include <sqlite3.h>

namespace velmora::hecdss {

// The VFS's name, for sqlite3_open_v2; registered on first use.
const char* journalBufferVfs();

// The system's error number (errno) of the last file operation through the
// VFS that failed, or 0; reading it clears it. SQLite keeps none for a full
// disk, so this is how a storage failure learns the system's reason.
int takeSystemError();

}  // namespace velmora::hecdss
