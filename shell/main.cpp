// The program entry.

#include <QApplication>
#include <QMainWindow>

#include "core/Text1252.h"
#include "shell/PlatformMessages.h"
#include "shell/Velk.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PlatformMessages messages;
    Velk velk(QCoreApplication::applicationFilePath().toLocal8Bit().toStdString(), messages);

    QMainWindow window;
    window.setWindowTitle(VersQString("Velk pour Windows"));
    window.resize(633, 463);
    messages.SetParent(&window);
    window.show();
    return app.exec();
}
