// What the saved-sets window suites share: opening the window by "Load" and clicking a row
// of its list, as the user does.
#pragma once

#include "windowfixture.h"

#include <QAbstractItemView>
#include <QObject>
#include <QPushButton>

class SavedSetsWindowTest : public QObject
{
protected:
    static QWidget *open(WindowFixture &f)
    {
        QTest::mouseClick(f.control<QPushButton>(QStringLiteral("showsws")), Qt::LeftButton);
        return WindowFixture::savedWindow();
    }

    static void click(QAbstractItemView *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
};
