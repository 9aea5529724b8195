// Runs the clock's tests on Qt's offscreen platform and closes the window system at the end.
#include "platform/pm/PmQueue.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (const HAB hab = WinInitialize(0)) {
        WinTerminate(hab);
    }
    return result;
}
