#pragma once

#include <QWidget>
#include <gtest/gtest.h>

namespace dovra::test {

// A window's control by its name; a missing control fails the test instead of crashing it.
template <class Control = QWidget> Control* control(const QWidget* window, const QString& name) {
    auto* found = window->findChild<Control*>(name);
    if (!found) {
        ADD_FAILURE() << "no control named " << name.toStdString();
    }
    return found;
}

} // namespace dovra::test
