#include "DlgAbout.h"

#include "ZModal.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// The parent owns the label; the object name lets style sheets and findChild reach it.
QLabel* textLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

void DlgAbout::open(QWidget* parent, const QString& background, const QString& title,
                    const QString& currentVersion, const QString& version, const QString& logo,
                    const QString& language, const QString& icon, const QColor& textColour)
{
    DlgAbout dialog(parent, background, title, currentVersion, version, logo, language, icon,
                    textColour);
    ZModal::exec(&dialog);
}

DlgAbout::DlgAbout(QWidget* parent, const QString& background, const QString& title,
                   const QString& currentVersion, const QString& version, const QString& logo,
                   const QString& language, const QString& icon, const QColor& textColour)
    : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(title));
    const QIcon windowIcon(icon);
    if (!windowIcon.isNull())
        setWindowIcon(windowIcon);

    QPalette look = palette();
    if (textColour.isValid())
        look.setColor(QPalette::WindowText, textColour);
    const QPixmap backgroundPixmap(background);
    if (!backgroundPixmap.isNull()) {
        look.setBrush(QPalette::Window, backgroundPixmap);
        setAutoFillBackground(true);
        setFixedSize(backgroundPixmap.size());
    }
    setPalette(look);

    auto* column = new QVBoxLayout(this);
    column->addStretch();
    const QPixmap logoPixmap(logo);
    if (!logoPixmap.isNull()) {
        auto* logoLabel = new QLabel(this);
        logoLabel->setObjectName("logoLabel");
        logoLabel->setAlignment(Qt::AlignCenter);
        logoLabel->setPixmap(logoPixmap);
        column->addWidget(logoLabel);
    }
    QLabel* titleLabel = textLabel(title, "titleLabel", this);
    QFont big = titleLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    titleLabel->setFont(big);
    column->addWidget(titleLabel);
    column->addWidget(textLabel(tr("Version %1").arg(version), "versionLabel", this));
    if (!currentVersion.isEmpty() && currentVersion != version)
        column->addWidget(textLabel(tr("First installed: version %1").arg(currentVersion),
                                    "installedLabel", this));
    if (!language.isEmpty())
        column->addWidget(textLabel(tr("Language: %1").arg(language), "languageLabel", this));
    column->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
}
