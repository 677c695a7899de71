// The about window ABOUT (the program, its version, the help, the mail links to the maker and the update
// action) and the two information windows INFO1 and INFO2.
#pragma once

#include <QDialog>
#include <QWidget>

namespace plimo {

class ABOUT : public QDialog {
    Q_OBJECT

public:
    explicit ABOUT(QWidget* parent = nullptr);
};

// The information windows: a page of text at the top left corner of the area; Esc closes them.
class INFO1 : public QWidget {
    Q_OBJECT

public:
    explicit INFO1(QWidget* parent = nullptr);
};

class INFO2 : public QWidget {
    Q_OBJECT

public:
    explicit INFO2(QWidget* parent = nullptr);
};

}  // namespace plimo
