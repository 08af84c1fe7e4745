#pragma once

#include <db/status.h>
#include <foundation/write_grant.h>
#include <reports/importar_hoja.h>

#include <QString>
#include <functional>
#include <vector>

namespace dovra {
class RegisterWindow;
}

// The "Importar desde Excel" command of a register list window: the grant asked again, the workbook
// chosen, its sheet read and stored under the import progress, then the new rows shown, or the failure
// told and the list read again.
namespace dovra::reports {

// What one register's import says and does with the rows of its sheet.
struct RegisterImport {
    WriteGrant grant; // asked again before the workbook is chosen
    int columns = 0;  // the cells each record of the sheet has
    QString progress; // the progress box's message
    QString failure;  // the message of a failure to read or store the sheet
    // Stores the records read, all or none; keeps what it stored for shown().
    std::function<db::Status(const std::vector<FilaHoja>&)> store;
    // After a stored sheet: appends the new rows to the list.
    std::function<void()> shown;
    // After a failure: nothing of the sheet was stored, the list shows the database as it is now.
    std::function<void()> reload;
};

void importRegisterWorkbook(RegisterWindow& window, const RegisterImport& import);

} // namespace dovra::reports
