// Compiled only by the test that shows the rules targets cannot reach Qt's
// widgets: this include must fail.
#include <QWidget>
