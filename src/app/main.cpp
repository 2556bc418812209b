// tamarisk [FILE]: the window in which a learner builds a program as a flowchart.

#include <QApplication>

#include "app/CTamar2App.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CTamar2App::InstallLocale(application);
    CTamar2App app(QApplication::applicationDirPath());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.Start(arguments)) {
        return 1;
    }
    return QApplication::exec();
}
