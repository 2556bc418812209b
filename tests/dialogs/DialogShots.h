#pragma once
// Pictures of dialogs for a person to look at: written only when TAMARISK_SHOTS names a
// folder, as NAME-xSCALE.png (run once plain and once with QT_SCALE_FACTOR=2).

#include <QDialog>
#include <QDir>
#include <QtTest>

// The folder to write into; the test slot is skipped when none is named.
#define TAMARISK_SHOTS_FOLDER(folder)                       \
    const QString folder = qEnvironmentVariable("TAMARISK_SHOTS"); \
    if (folder.isEmpty()) {                                 \
        QSKIP("TAMARISK_SHOTS is not set");                 \
    }

inline void SaveShot(QDialog& dialog, const QString& folder, const QString& name) {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QDir(folder).filePath(name + QStringLiteral("-x") + scale + ".png")));
}
