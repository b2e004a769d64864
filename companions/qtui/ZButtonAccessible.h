#ifndef ZBUTTONACCESSIBLE_H
#define ZBUTTONACCESSIBLE_H

#include <QAccessibleWidget>

class ZButton;

// What a screen reader reads of a skinned button. The button shows only an image, so its name
// is the command it runs: the name set on it, else the text of its bound action, else its
// tooltip. Pressing it through the accessibility bus is a click, as a mouse gives, so the
// button's activity test and its isClicked() apply.
class ZButtonAccessible : public QAccessibleWidget
{
public:
    explicit ZButtonAccessible(ZButton* button);

    // Makes the skinned buttons use this interface; more calls add nothing.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    ZButton* button() const;
};

#endif
