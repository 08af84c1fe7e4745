#pragma once

#include <spreadsheet/workbook.h>

#include <QString>
#include <gtest/gtest.h>

namespace dovra::spreadsheet::test {

inline QString fixturePath(const QString& name) {
    return QStringLiteral(DOVRA_SPREADSHEET_FIXTURES "/") + name;
}

// The workbook as another program would find it: written out and read back.
inline Workbook reread(const Workbook& workbook) {
    auto data = workbook.toData();
    EXPECT_TRUE(data.ok()) << data.status().description().toStdString();
    auto read = Workbook::openData(data.value());
    EXPECT_TRUE(read.ok()) << read.status().description().toStdString();
    return std::move(read.value());
}

inline CellPosition at(const char* address) {
    return *CellPosition::parse(QString::fromLatin1(address));
}

} // namespace dovra::spreadsheet::test
