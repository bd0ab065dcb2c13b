// wse_minimal: the floor for start-up, a Qt Widgets program with as many controls as the
// main window (14 labels, 9 drop-down lists, a text box, a code box, a check box and
// 4 buttons), ending on its first paint.
#include "firstpaintquit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(456, 372);
    // Two columns, no control hiding another, so that every one of them is painted.
    int x = 8;
    int y = 8;
    auto place = [&x, &y](QWidget *w, int height) {
        if (y + height > 364) {
            x += 224;
            y = 8;
        }
        w->setGeometry(x, y, 216, height);
        y += height + 2;
    };
    for (int i = 0; i < 14; ++i)
        place(new QLabel(u"Label %1"_s.arg(i), &window), 14);
    for (int i = 0; i < 9; ++i) {
        auto *list = new QComboBox(&window);
        list->addItem(u"Item"_s);
        place(list, 22);
    }
    place(new QLineEdit(u"NewSet"_s, &window), 19);
    place(new QPlainTextEdit(&window), 120);
    place(new QCheckBox(u"3-Part-Code"_s, &window), 17);
    for (int i = 0; i < 4; ++i)
        place(new QPushButton(u"Button %1"_s.arg(i), &window), 25);
    new FirstPaintQuit(&window);
    window.show();
    return QApplication::exec();
}
