/*
 * Waits once for the bridge, then gives each test function its own SkinDir and drops it before
 * looking for leftover windows.
 */
#include "accessibletestcase.h"

#include "accessibleevents.h"

#include <QApplication>
#include <QTest>

void AccessibleTestCase::initTestCase()
{
    QVERIFY2(AccessibleEvents::waitForBridge(), "Qt's accessibility bridge did not come up");
}

void AccessibleTestCase::init()
{
    m_skin = std::make_unique<SkinDir>();
}

void AccessibleTestCase::cleanup()
{
    m_skin.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}
