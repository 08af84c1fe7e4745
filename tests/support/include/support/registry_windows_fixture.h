#pragma once

#include <foundation/register_list.h>
#include <support/session_fixture.h>

#include <QStringList>

namespace dovra::test {

// A session on the sample company as its administrator, with the connection pool started, for the windows
// a test opens through the dispatcher's registry. Windows still open at the end are closed, the answer to
// a question about unsaved changes being "No".
class RegistryWindowsTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window of a functionality through the dispatcher's registry.
    void lanzar(const char* codigo);

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
    // The texts of a column of a list, from the top.
    static QStringList textos(const RegisterList& lista, int columna = 0);
    // Selects the rows of those codes, the first one current.
    static void seleccionar(RegisterList& lista, const QStringList& codigos);
    // The messages the scripted user was shown, in order.
    QStringList mensajes() const { return responder.messages(); }
};

} // namespace dovra::test
