/*
 * Checks the main window's title without itself calling App::Event_Open first.
 */
#include "app/MW.h"
#include <gtest/gtest.h>
TEST(MainWindow, IsTitledQuillora) { EXPECT_EQ(MW::Instance().windowTitle(), QString("Quillora")); }
