/*
 * Loads the program's .ini settings into shared variables, filling in defaults for what is
 * missing, and gives access to single keys of the same file. CargarParametrosIni() is the step
 * that fills the variables. readSetting(), writeSetting() and writeSettings() go straight to the
 * file, so a written value does not reach the variables until the next load.
 */
#include <foundation/parametros.h>

#include <dovra/build_config.h>
#include <foundation/numeric_text.h>
#include <foundation/program.h>
#include <foundation/sonidos.h>
#include <settings/ini_file.h>

namespace dovra::Parametros {

namespace {

const QString kConexion = QStringLiteral("CONEXION");
const QString kAcceso = QStringLiteral("ACCESO");
const QString kSonidos = QStringLiteral("SONIDOS");

// A sound is on when its key is missing or empty, or holds exactly "1".
bool soundSwitch(const settings::IniFile& file, const QString& key) {
    const QString value = file.value(kSonidos, key);
    return value.isEmpty() || value == QLatin1String("1");
}

// Anything but exactly "1", a missing key included, means Detect.
DatabaseLocation locationSetting(const QString& value) {
    return value == QLatin1String("1") ? DatabaseLocation::NetworkShare : DatabaseLocation::Detect;
}

} // namespace

void CargarParametrosIni() {
    const settings::IniFile file(settingsFilePath());

    const QString password = file.value(kConexion, QStringLiteral("CLA"));
    strContrasenaBD = password.isEmpty() ? QString::fromLatin1(build::kDefaultDatabasePassword) : password;

    EstablecerModoDepuracion();

    const QString path = file.value(kConexion, QStringLiteral("CAD"));
    // A path in the file wins over one already in strRutaBD; without it an earlier path stays, and
    // the default under the program's name is used only when there is none. booRutaConfigurada
    // records whether the path came from the file, so it is false in both of the latter cases.
    booRutaConfigurada = !path.isEmpty();
    if (booRutaConfigurada) {
        strRutaBD = path;
    } else if (strRutaBD.isEmpty()) {
        strRutaBD = program::userFile(program::name() + QStringLiteral(".dat"));
    }
    databaseLocation = locationSetting(file.value(kConexion, QStringLiteral("RED")));

    // A wait that does not fit in 16 bits reads as 0 and leaves the rest of the settings to load.
    const QString wait = file.value(kAcceso, QStringLiteral("Espera"));
    // A missing wait is 3, but one that is present and unreadable is 0: "abc" gives 0, "2,5" gives
    // 2, and 40000 does not fit and gives 0.
    intEspera = wait.isEmpty() ? qint16(3) : roundToInt16(leadingNumber(wait)).value_or(0);

    Sonidos::booSonidoIniciar = soundSwitch(file, QStringLiteral("Iniciar"));
    Sonidos::booSonidoMensaje = soundSwitch(file, QStringLiteral("Mensaje"));
    Sonidos::booSonidoAgenda = soundSwitch(file, QStringLiteral("Agenda"));
    Sonidos::booSonidoError = soundSwitch(file, QStringLiteral("Error"));
    Sonidos::booSonidoClic = soundSwitch(file, QStringLiteral("Clic"));
}

QString databasePassword() {
    return strContrasenaBD;
}

// The case counts: a name ending in "BUG" matches, one ending in "bug" does not.
bool isDebugName(const QString& baseName) {
    return baseName.endsWith(QLatin1String("BUG"), Qt::CaseSensitive);
}

void EstablecerModoDepuracion() {
    booDepuracion = isDebugName(program::name());
}

QString settingsFilePath() {
    return program::settingsFile(program::name() + QStringLiteral(".ini"));
}

QString readSetting(const QString& section, const QString& key) {
    return settings::IniFile(settingsFilePath()).value(section, key);
}

bool writeSetting(const QString& section, const QString& key, const QString& value) {
    return settings::IniFile(settingsFilePath()).setValue(section, key, value);
}

bool writeSettings(const QList<settings::Setting>& values) {
    return settings::IniFile(settingsFilePath()).setValues(values);
}

// Clearing strRutaBD matters for a later load, which would otherwise keep the earlier path when
// the file has none. The sound switches are not touched, and intEspera goes to 0, not to the 3
// that a load gives a missing key.
void reset() {
    strRutaBD.clear();
    booRutaConfigurada = false;
    strContrasenaBD.clear();
    intEspera = 0;
    databaseLocation = DatabaseLocation::Detect;
    booDepuracion = false;
}

} // namespace dovra::Parametros
