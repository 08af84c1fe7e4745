/*
 * Sets several fields of a record in the given order, stopping at the first failure; fields set
 * before it keep their new values.
 */
#include <foundation/record_fields.h>

#include <db/recordset.h>

namespace dovra {

db::Status assignFields(db::Recordset& record,
                        std::initializer_list<std::pair<const char*, QVariant>> values) {
    for (const auto& [field, value] : values) {
        if (db::Status status = record.setValue(QString::fromLatin1(field), value); !status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

} // namespace dovra
