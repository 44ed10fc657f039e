#ifndef QK_SERVER_POSTGRES_STORE_H
#define QK_SERVER_POSTGRES_STORE_H

#include <memory>
#include <string>

#include "server/entry_store.h"

// A PostgreSQL database, which several servers can share: the table's one state.
std::unique_ptr<EntryStore> OpenPostgresStore(const std::string& uri, const Identify& identify,
                                              std::string* error);

#endif
