// ツブラ: the dot-card drill.
#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    return 0;
}
