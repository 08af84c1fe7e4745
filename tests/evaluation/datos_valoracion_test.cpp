#include "valoracion_fixture.h"

#include <evaluation/datos_valoracion.h>

#include <incidences/datos_decisores.h>

#include <algorithm>

using namespace dovra;

namespace {

class DatosValoracionTest : public test::ValoracionTest {
protected:
    QList<qint32> visibles(qint16 rol, const char* usuario) {
        std::vector<IncidenciaValorada> filas;
        const db::Status status =
            DatosValoracion::CargarIncidencias(session.cnnConexion, rol, QLatin1String(usuario), filas);
        EXPECT_TRUE(status.ok()) << status.description().toStdString();
        QList<qint32> numeros;
        for (const IncidenciaValorada& fila : filas) {
            numeros << fila.numero;
        }
        return numeros;
    }
    void incidencia(qint32 numero, int tipo, const char* origen, const char* detector) {
        const QString columna = tipo == 1   ? QStringLiteral("CLI2COD")
                                : tipo == 2 ? QStringLiteral("PRO2COD")
                                            : QStringLiteral("USU2COD");
        run(QStringLiteral("INSERT INTO KALINC (INC1COD, INCDFEC, INCNTIP, INCNGRA, %1, DET2USU) "
                           "VALUES (?, '2025-09-01', ?, 1, ?, ?)")
                .arg(columna),
            {numero, tipo, QLatin1String(origen), QLatin1String(detector)});
    }
};

// Who sees what: every role but the decider the whole table, newest first and never an audit row; a
// decider the incidences whose origin user or detector belongs to a group he heads, by membership or by
// job position, leavers and employees who are not users included; customer and supplier incidences only
// by their detector.
TEST_F(DatosValoracionTest, DeciderVisibility) {
    run(QStringLiteral(
        "INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCNTIP, DET2USU) VALUES (0, 9, 9, 4, 'lruiz')"));
    // A leaver who is a member of Mantenimiento, a non-user holding the Almacén position.
    run(QStringLiteral("INSERT INTO ACCUYG (USU3COD, GRU3COD) VALUES ('rmartin', 5)"));
    run(QStringLiteral(
        "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, CAR2COD) VALUES ('pnoel', 'Pedro Noel', 'F', 5)"));
    incidencia(10, 3, "rmartin", "admin");
    incidencia(11, 3, "admin", "pnoel");
    incidencia(12, 1, "dnavarro", "admin"); // a customer code that happens to equal a user's
    incidencia(13, 2, "lruiz", "admin");

    struct Caso {
        qint16 rol;
        const char* usuario;
        QList<qint32> numeros;
    };
    const QList<Caso> casos{
        {0, "mgarcia", {13, 12, 11, 10, 7, 6, 5, 4, 3, 2, 1}},
        {2, "mgarcia", {13, 12, 11, 10, 7, 6, 5, 4, 3, 2, 1}},
        {3, "lruiz", {13, 12, 11, 10, 7, 6, 5, 4, 3, 2, 1}},
        // Mantenimiento's members lruiz, mgarcia and the leaver rmartin (origin and detector of 6 and 7).
        {4, "dnavarro", {10, 7, 6, 4, 3, 1}},
        // Almacén's position holders dnavarro and pnoel.
        {4, "eortiz", {11, 3, 2}},
        // Producción's position holders, the leaver rmartin among them.
        {4, "jlopez", {10, 7, 6}},
        {4, "asanz", {}},  // heads no group
        {4, "o'neil", {}}, // a quote in the code is a value like any other
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(visibles(caso.rol, caso.usuario), caso.numeros) << caso.usuario << " as " << caso.rol;
    }
}

// The names come joined: origin by kind, detector, class and registering user; a kind 0 row has no origin.
TEST_F(DatosValoracionTest, RowsCarryTheirNames) {
    std::vector<IncidenciaValorada> filas;
    ASSERT_TRUE(DatosValoracion::CargarIncidencias(session.cnnConexion, 0, {}, filas).ok());
    const auto fila = [&filas](qint32 numero) {
        return *std::find_if(filas.begin(), filas.end(),
                             [numero](const auto& f) { return f.numero == numero; });
    };
    EXPECT_EQ(fila(1).origenNombre, QStringLiteral("Ferreterías Ágreda"));
    EXPECT_EQ(fila(1).origenCodigo, QStringLiteral("10"));
    EXPECT_EQ(fila(2).origenNombre, QStringLiteral("Transportes Ávila"));
    EXPECT_EQ(fila(3).origenNombre, QStringLiteral("David Navarro Lasheras"));
    EXPECT_EQ(fila(5).origenNombre, QString());
    EXPECT_EQ(fila(4).claseDescripcion, QStringLiteral("Proceso fuera de control"));
    EXPECT_EQ(fila(4).detectorNombre, QStringLiteral("María García Pérez"));
    EXPECT_EQ(fila(4).registradorNombre, QStringLiteral("María García Pérez"));
    EXPECT_EQ(fila(4).fechaResponsable, QDate(2025, 6, 24));

    QHash<qint32, QString> decisores;
    ASSERT_TRUE(DatosDecisores::NombresDecisores(session.cnnConexion, decisores).ok());
    EXPECT_EQ(decisores.value(1), QStringLiteral("David Navarro Lasheras, Elena Ortiz Blasco"));
    EXPECT_EQ(decisores.value(3), QString());
}

} // namespace

namespace {

// A code held in other capitals than its register's names that register, as the database compares codes;
// a code of no register names none. Each row keeps its code as it holds it.
TEST_F(DatosValoracionTest, CodesInOtherCapitalsCarryTheirNames) {
    const auto leer = [this](qint32 numero) {
        std::vector<IncidenciaValorada> filas;
        EXPECT_TRUE(DatosValoracion::CargarIncidencias(session.cnnConexion, 0, {}, filas).ok());
        const auto hallada =
            std::find_if(filas.begin(), filas.end(), [numero](const auto& f) { return f.numero == numero; });
        return hallada == filas.end() ? IncidenciaValorada{} : *hallada;
    };
    const IncidenciaValorada cuatro = leer(4);
    const QString otro = cuatro.detectorCodigo.toLower() == cuatro.detectorCodigo
                             ? cuatro.detectorCodigo.toUpper()
                             : cuatro.detectorCodigo.toLower();
    ASSERT_NE(otro, cuatro.detectorCodigo);
    incidencia(900, 3, qPrintable(otro), qPrintable(otro));
    incidencia(901, 3, "NADIE", "NADIE");
    incidencia(902, 3, "admin", qPrintable(otro)); // the same code in other capitals again
    incidencia(903, 3, "NADIE", "admin");

    for (const qint32 numero : {900, 902}) {
        const IncidenciaValorada plegada = leer(numero);
        EXPECT_EQ(plegada.detectorCodigo, otro) << numero;
        EXPECT_EQ(plegada.detectorNombre, cuatro.detectorNombre) << numero;
    }
    const IncidenciaValorada plegada = leer(900);
    EXPECT_EQ(plegada.origenCodigo, otro);
    EXPECT_EQ(plegada.origenNombre, cuatro.detectorNombre);
    for (const qint32 numero : {901, 903}) {
        const IncidenciaValorada ninguna = leer(numero);
        EXPECT_EQ(ninguna.origenCodigo, QStringLiteral("NADIE")) << numero;
        EXPECT_EQ(ninguna.origenNombre, QString()) << numero;
    }
    EXPECT_EQ(leer(901).detectorNombre, QString());
    EXPECT_EQ(leer(903).detectorNombre,
              valueOf(QStringLiteral("SELECT USUCNOM FROM ACCUSU WHERE USU1COD = 'admin'")))
        << "an exact code after the others";
}

// Many customers whose codes begin alike (1, 10, 100...), each named by its own code, and incidences that
// name them scattered and repeated: every row carries the name of its own code.
TEST_F(DatosValoracionTest, EveryCodeOfALongRegisterCarriesItsName) {
    constexpr int kClientes = 700;
    for (const char* codigo : {"1000 + I", "'X' || I"}) {
        run(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                           "INSERT INTO KALCLI (CLI1COD, CLICNOM) SELECT %2, 'Cliente ' || (%2) FROM N")
                .arg(kClientes)
                .arg(QLatin1String(codigo)));
    }
    run(QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
            "INSERT INTO KALINC (INC1COD, INCDFEC, INCNTIP, INCNGRA, CLI2COD, DET2USU) "
            "SELECT 1000 + I, '2025-09-01', 1, 1, CASE WHEN I % 2 = 0 THEN 1000 + (I * 7 % %2) + 1 "
            "ELSE 'X' || ((I * 13 % %2) + 1) END, 'admin' FROM N")
            .arg(3 * kClientes)
            .arg(kClientes));
    std::vector<IncidenciaValorada> filas;
    ASSERT_TRUE(DatosValoracion::CargarIncidencias(session.cnnConexion, 0, {}, filas).ok());
    int leidas = 0;
    for (const IncidenciaValorada& fila : filas) {
        if (fila.numero > 1000) {
            ++leidas;
            EXPECT_FALSE(fila.origenCodigo.isEmpty()) << fila.numero;
            EXPECT_EQ(fila.origenNombre, QStringLiteral("Cliente ") + fila.origenCodigo) << fila.numero;
        }
    }
    EXPECT_EQ(leidas, 3 * kClientes);
}

} // namespace
