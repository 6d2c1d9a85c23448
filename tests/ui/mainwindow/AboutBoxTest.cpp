/*
 * Builds the about box without a parent and gathers the texts of its labels, expecting a single
 * label to hold name, version and description together; a second label with text would fail the
 * comparison.
 */
#include "mainwindow/AboutBox.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphmason::mainwindow {
namespace {

TEST(AboutBoxTest, ShowsTheProductNameAndVersionAboveTheDescription) {
    const AboutBox box(nullptr);
    std::vector<std::string> texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // The icon's label shows a picture and no text.
        if (!label->text().isEmpty()) {
            texts.push_back(label->text().toStdString());
        }
    }
    EXPECT_EQ(texts, std::vector<std::string>{
                         "Glyphmason V1.01\n\nBuilds toolbar image strips from picture files."});
}

} // namespace
} // namespace glyphmason::mainwindow
