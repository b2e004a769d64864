#include "SaveMixName.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <ZModal.h>

SaveMixName::SaveMixName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveMixNameClass"));
    setWindowModality(Qt::WindowModal);
    resize(522, 102);
    setWindowTitle(tr("Enter your Zabumix name"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);

    auto* label = new QLabel(QStringLiteral("Zabumix Name :"), this);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    gridLayout->addWidget(m_lineEdit, 0, 1, 1, 2);
    label->setBuddy(m_lineEdit);

    auto* label2 = new QLabel(QStringLiteral("Location : "), this);
    label2->setObjectName(QStringLiteral("label_2"));
    gridLayout->addWidget(label2, 1, 0);
    m_dirLocation = new QLineEdit(this);
    m_dirLocation->setObjectName(QStringLiteral("dirLocation"));
    gridLayout->addWidget(m_dirLocation, 1, 1);
    auto* changeButton = new QPushButton(tr("Browse"), this);
    changeButton->setObjectName(QStringLiteral("changeButton"));
    gridLayout->addWidget(changeButton, 1, 2);
    verticalLayout->addLayout(gridLayout);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);

    connect(buttonBox, SIGNAL(accepted()), this, SLOT(accept_slot()));
    connect(buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(changeButton, SIGNAL(released()), this, SLOT(changeDir()));
    connect(m_lineEdit, SIGNAL(textChanged(QString)), this, SLOT(changeText(QString)));
}

void SaveMixName::setLocation(const QString& dir, const QString& baseName)
{
    m_dir = dir;
    m_base = baseName + QLatin1Char('_');
    m_dirLocation->setText(m_dir + QDir::separator() + m_base);
}

QString SaveMixName::mixName() const
{
    return m_lineEdit->text();
}

void SaveMixName::changeText(const QString& text)
{
    m_dirLocation->setText(m_dir + QDir::separator() + m_base + text);
}

void SaveMixName::changeDir()
{
    const QString folder = ZModal::getExistingDirectory(this, tr("Browse..."), m_dir);
    // A cancelled folder choice keeps the folder there was.
    if (folder.isEmpty())
        return;
    m_dirLocation->setText(folder + QDir::separator() + m_base + m_lineEdit->text());
    m_dir = folder;
}

void SaveMixName::accept_slot()
{
    m_path = m_dirLocation->text() + QStringLiteral(".zabumix");
    accept();
}
