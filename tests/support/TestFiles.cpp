#include "tests/support/TestFiles.h"

#include "BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace dovra::test {

void WriteFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString SourceDir() { return QStringLiteral(DOVRA_SOURCE_DIR); }
QString MainExe() { return QStringLiteral(DOVRA_MAIN_EXE); }
QString AdminExe() { return QStringLiteral(DOVRA_ADMIN_EXE); }

}  // namespace dovra::test
