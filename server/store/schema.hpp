// The tables of the development server, created when missing so a data folder survives restarts.
#pragma once

#include "server/store/database.hpp"

namespace orvella::devserver::store {

void create_schema(Database& database);

}  // namespace orvella::devserver::store
