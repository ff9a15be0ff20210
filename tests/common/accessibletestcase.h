#ifndef JORVINT_TESTS_ACCESSIBLETESTCASE_H
#define JORVINT_TESTS_ACCESSIBLETESTCASE_H

#include "skindir.h"

#include <QObject>

#include <memory>

/// The fixture of a test of the accessible interfaces: Qt's bridge is up
/// before the first test function (Qt hands events on only then), each
/// function gets a fresh settings root, and none leaves a top-level widget.
/// A test that sets up more in init() calls AccessibleTestCase::init() first.
///
///     class tst_Menu : public AccessibleTestCase
///     {
///         Q_OBJECT
///     private slots:
///         void init() { AccessibleTestCase::init(); skin().write(...); }
class AccessibleTestCase : public QObject
{
    Q_OBJECT
protected:
    /// The settings root of the running test function.
    SkinDir &skin() const { return *m_skin; }

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::unique_ptr<SkinDir> m_skin;
};

#endif
