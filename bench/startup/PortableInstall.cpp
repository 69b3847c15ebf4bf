/*
 * Builds a portable install for the start-up benchmarks: the realistic store's two data files
 * hard-linked into folder, the language files copied, a settings file written, and the executable
 * linked, or copied if linking fails. folder must end with '/'.
 */
#include "bench/startup/PortableInstall.h"

#include "bench/RealisticStore.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <unistd.h>

void preparePortableInstall(const QString &folder, int recipes)
{
    const QString store = realisticStore(recipes);
    // Hard links avoid copying large stores; if a link cannot be made, for example across file
    // systems, the install is abandoned with an exception.
    for (const char *name : {"RezList.dat", "Rezepte.dat"})
        if (::link(QFile::encodeName(store + QLatin1String(name)).constData(),
                   QFile::encodeName(folder + QLatin1String(name)).constData()) != 0)
            throw std::runtime_error("cannot link the store");
    QDir().mkpath(folder + QStringLiteral("Languages"));
    for (const QString &name : QDir(store + QStringLiteral("Languages")).entryList(QDir::Files))
        QFile::copy(store + QStringLiteral("Languages/") + name,
                    folder + QStringLiteral("Languages/") + name);
    QFile ini(folder + QStringLiteral("Lang.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("German\r\nDejaVu Sans\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
    const QByteArray program = QFile::encodeName(QStringLiteral(SAFFIN_PROGRAM));
    // Unlike the store files, a failed link here falls back to a copy.
    if (::link(program.constData(), QFile::encodeName(folder + QStringLiteral("saffin")).constData()) != 0)
        QFile::copy(QStringLiteral(SAFFIN_PROGRAM), folder + QStringLiteral("saffin"));
}
