#pragma once

#include <db/status.h>

#include <QVariant>

namespace dovra::db {

// A search criterion of the form COLUMN = value: a text between single quotes, a bare number or a
// date between # signs. The value is compared in C++, never put into SQL.
struct FindCriterion {
    QString column;
    QVariant value;

    bool matches(const QVariant& fieldValue) const;
};

Status parseFindCriterion(const QString& text, FindCriterion& out);

} // namespace dovra::db
