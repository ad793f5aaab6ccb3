// SPDX-License-Identifier: MIT
#pragma once

// The window's test classes share one program: its first argument names the class to run,
// and the rest go to QTest as they would to a program of its own. Each class still runs in
// a process of its own, with an application made for it, so no test sees another's window
// or settings. One program links the window once instead of once a class.
//
// A test file ends with TRICHROME_WINDOW_TEST(Class) where it would have QTEST_MAIN(Class),
// or TRICHROME_GUILESS_WINDOW_TEST(Class) for QTEST_GUILESS_MAIN.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace trichrome::test {

using WindowTestRun = int (*)(int argc, char** argv);

// Adds a class to the program's list; called by the macros below, before main.
bool RegisterWindowTest(const char* name, WindowTestRun run);

// What QTEST_MAIN does for one class, given the application it needs.
template <class Application, class TestClass>
int RunWindowTest(int argc, char** argv, const char* file) {
  Application app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestClass test;
  QTest::setMainSourcePath(file, QT_TESTCASE_BUILDDIR);
  return QTest::qExec(&test, argc, argv);
}

}  // namespace trichrome::test

#define TRICHROME_WINDOW_TEST_AS(Application, TestClass)                                \
  static const bool trichromeRegistered##TestClass = trichrome::test::RegisterWindowTest( \
      #TestClass, [](int argc, char** argv) {                                             \
        return trichrome::test::RunWindowTest<Application, TestClass>(argc, argv, __FILE__); \
      });

#define TRICHROME_WINDOW_TEST(TestClass) TRICHROME_WINDOW_TEST_AS(QApplication, TestClass)
#define TRICHROME_GUILESS_WINDOW_TEST(TestClass) \
  TRICHROME_WINDOW_TEST_AS(QCoreApplication, TestClass)
