#pragma once

#include <access/datos_usuarios.h>
#include <db/connection.h>
#include <support/session_fixture.h>

#include <optional>

namespace dovra::test {

// A session on the sample company logged in as its administrator, the pooled connection of a card with
// the transaction the card holds from its load, and that of the register, whose commands run
// transactions of their own.
class UsuariosTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.strUsuario = QStringLiteral("admin");
        database.open(ventana);
        tarjeta.emplace(ventana);
        database.open(registro);
    }

    // The employee as a card reads him; fails the test when he is not there.
    EmpleadoFila leer(const QString& codigo) {
        std::optional<EmpleadoFila> fila;
        const db::Status status = DatosUsuarios::LeerEmpleado(ventana, codigo, fila);
        EXPECT_TRUE(status.ok()) << status.description().toStdString();
        EXPECT_TRUE(fila.has_value()) << codigo.toStdString();
        return fila.value_or(EmpleadoFila{});
    }

    // Saves the card of an existing employee with the changes made by cambiar.
    template <class Cambio>
    Resultado grabar(const QString& codigo, Cambio cambiar, const QString& contrasena = {}) {
        DatosUsuarios::Grabacion grabacion;
        grabacion.leida = leer(codigo);
        grabacion.fila = *grabacion.leida;
        cambiar(grabacion.fila);
        grabacion.contrasena = contrasena;
        return grabarEnTarjeta(grabacion);
    }

    Resultado grabarNuevo(const EmpleadoFila& fila, const QString& contrasena = {}) {
        DatosUsuarios::Grabacion grabacion;
        grabacion.fila = fila;
        grabacion.contrasena = contrasena;
        return grabarEnTarjeta(grabacion);
    }

    // The card's save: the data unit writes into the card's transaction and the card ends it.
    Resultado grabarEnTarjeta(const DatosUsuarios::Grabacion& grabacion) {
        DatosUsuarios::EmployeeCommit commit(!grabacion.leida);
        return commit.end(*tarjeta, DatosUsuarios::GrabarEmpleado(session, ventana, grabacion, commit));
    }

    // The committed value of one column of one employee.
    QVariant columna(const QString& codigo, const QString& column) {
        return valueOf(QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = ?").arg(column), {codigo});
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    // Lets the logged-in user change employees, whatever his profile.
    void concederUsuarios(int perfil) {
        run(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, "
                           "'PER_USU', 'T', 0)"),
            {perfil});
    }

    db::Connection ventana;
    std::optional<db::TransactionGuard> tarjeta; // the card's, on ventana
    db::Connection registro;
};

} // namespace dovra::test
