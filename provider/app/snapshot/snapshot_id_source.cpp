#include "app/snapshot/snapshot_id_source.hpp"

#include <uuid/uuid.h>

namespace orvik::app {

std::string RandomUuidSource::nextId() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[37];
    uuid_unparse_lower(uuid, text);
    return text;
}

} // namespace orvik::app
