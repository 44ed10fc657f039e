#ifndef QK_SERVER_SQLITE_STORE_H
#define QK_SERVER_SQLITE_STORE_H

#include <memory>
#include <string>

#include "server/entry_store.h"

// The embedded store: one SQLite file in WAL mode, written with a full sync per entry.
std::unique_ptr<EntryStore> OpenSqliteStore(const std::string& path, const Identify& identify,
                                              std::string* error);

#endif
