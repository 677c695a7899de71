// Splash: the picture shown while the program starts. Any key closes it; the start-up closes it when the main
// window is shown.
#pragma once

#include <QWidget>

namespace plimo {

class Splash : public QWidget {
    Q_OBJECT

public:
    explicit Splash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace plimo
