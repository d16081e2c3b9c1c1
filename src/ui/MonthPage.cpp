#include "ui/MonthPage.h"

#include "files/Messages.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"
#include "sheet/WholeNumber.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cerrno>
#include <cmath>

using namespace stats;

const QColor CalendarView::kObserved(150, 190, 235);
const QColor CalendarView::kSpotless(250, 215, 110);
const QColor CalendarView::kNotObserved(228, 228, 228);

CalendarView::CalendarView(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Calendar"));
  setMinimumSize(210, 150);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CalendarView::setFigures(const MonthFigures &figures) {
  figures_ = figures;
  update();
}

void CalendarView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int cell = std::min(width() / 7, height() / 7);
  static const char16_t *kWeekdays[] = {u"Po", u"Út", u"St", u"Čt", u"Pá", u"So", u"Ne"};
  painter.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i < 7; ++i)
    painter.drawText(QRect(i * cell, 0, cell, cell), Qt::AlignCenter, QString::fromUtf16(kWeekdays[i]));
  if (figures_.firstWeekday == 0) {
    painter.drawText(QRect(0, cell, 7 * cell, cell), Qt::AlignCenter,
                     QStringLiteral("Měsíc nebo rok nelze přečíst."));
    return;
  }
  for (int day = 1; day <= figures_.days; ++day) {
    const int slot = figures_.firstWeekday - 1 + day - 1;
    const QRect box((slot % 7) * cell + 1, (1 + slot / 7) * cell + 1, cell - 2, cell - 2);
    const DayStatus status = figures_.status[day - 1];
    painter.fillRect(box, status == DayStatus::Spotless   ? kSpotless
                          : status == DayStatus::Observed ? kObserved
                                                          : kNotObserved);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, QString::number(day));
  }
}

MonthPage::MonthPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MonthPage"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("Title"));
  QFont big = title_->font();
  if (big.pixelSize() > 0)
    big.setPixelSize(big.pixelSize() * 13 / 10);
  else
    big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  title_->setFont(big);
  chart_ = new QChart;
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  chart_->legend()->setAlignment(Qt::AlignBottom);
  view_ = new QChartView(chart_, this);
  view_->setObjectName(QStringLiteral("ChartView"));
  view_->setRenderHint(QPainter::Antialiasing);
  calendar_ = new CalendarView(this);
  calendarText_ = new QLabel(this);
  calendarText_->setObjectName(QStringLiteral("CalendarText"));
  hemispheres_ = new QLabel(this);
  hemispheres_->setObjectName(QStringLiteral("Hemispheres"));
  hemispheres_->setWordWrap(true);
  hemispheres_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto *legend = new QLabel(this);
  legend->setTextFormat(Qt::RichText);
  const auto swatch = [](const QColor &c, const QString &text) {
    return QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2")
        .arg(c.name(), text);
  };
  legend->setText(swatch(CalendarView::kObserved, QStringLiteral("pozorováno")) + QStringLiteral("<br>") +
                  swatch(CalendarView::kSpotless, QStringLiteral("bez skvrn")) + QStringLiteral("<br>") +
                  swatch(CalendarView::kNotObserved, QStringLiteral("nepozorováno")));

  auto *calendarColumn = new QVBoxLayout;
  calendarColumn->addWidget(legend);
  calendarColumn->addWidget(calendarText_);
  calendarColumn->addStretch(1);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(calendar_);
  bottom->addLayout(calendarColumn);
  bottom->addSpacing(24);
  bottom->addWidget(hemispheres_, 1);
  credit_ = new QLabel(silso::kCredit, this);
  credit_->setObjectName(QStringLiteral("Credit"));
  credit_->hide();
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(view_, 1);
  layout->addLayout(bottom);
  layout->addWidget(credit_);
}

namespace {

// Adds a column's series: its runs joined by lines, its points filled, doubted points
// hollow. Only the first part shows in the legend.
void AddSeries(QChart *chart, const Series &series, const QColor &colour, QValueAxis *x, QValueAxis *y) {
  QList<QAbstractSeries *> parts;
  auto *solid = new QScatterSeries, *hollow = new QScatterSeries;
  for (QScatterSeries *points : {solid, hollow}) {
    points->setMarkerSize(9);
    points->setPen(QPen(colour, 2));
  }
  solid->setBrush(colour);
  hollow->setBrush(Qt::white);
  for (const auto &segment : series.segments) {
    if (segment.size() > 1) {
      auto *line = new QLineSeries;
      line->setPen(QPen(colour, 2));
      for (const Point &p : segment) line->append(p.day, p.value);
      parts << line;
    }
    for (const Point &p : segment) (p.warned ? hollow : solid)->append(p.day, p.value);
  }
  parts << solid << hollow;
  bool named = false;
  for (QAbstractSeries *part : parts) {
    auto *xy = static_cast<QXYSeries *>(part);
    if (xy->count() == 0 && part != solid) {
      delete part;
      continue;
    }
    chart->addSeries(part);
    part->attachAxis(x);
    part->attachAxis(y);
    const bool shown = !named;
    if (shown) part->setName(series.name);
    named = true;
    for (QLegendMarker *marker : chart->legend()->markers(part)) marker->setVisible(shown);
  }
}

int MaxValue(const Series &series) {
  int top = 0;
  for (const auto &segment : series.segments)
    for (const Point &p : segment) top = std::max(top, p.value);
  return top;
}

}  // namespace

namespace {}  // namespace

void MonthPage::setFigures(const MonthFigures &f, Extras extras, const silso::Series *daily,
                           const silso::Series *hemispheric) {
  ClearChart(chart_);
  auto *x = new QValueAxis, *y = new QValueAxis;
  x->setTitleText(QStringLiteral("Den"));
  x->setRange(1, std::max(f.days, 2));
  x->setTickCount(std::max(f.days, 2) / 5 + 1);
  x->setTickInterval(5);
  x->setTickAnchor(0);
  x->setTickType(QValueAxis::TicksDynamic);
  x->setLabelFormat(QStringLiteral("%d"));
  y->setTitleText(QStringLiteral("r"));
  y->setLabelFormat(QStringLiteral("%d"));
  chart_->addAxis(x, Qt::AlignBottom);
  chart_->addAxis(y, Qt::AlignLeft);

  int top = MaxValue(f.r);
  AddSeries(chart_, f.r, QColor(200, 60, 30), x, y);
  const struct {
    bool shown;
    const Series &series;
    QColor colour;
  } more[] = {{extras.rS, f.rS, QColor(40, 110, 200)},
              {extras.rJ, f.rJ, QColor(30, 150, 80)},
              {extras.rc, f.rc, QColor(140, 80, 170)}};
  for (const auto &m : more)
    if (m.shown && m.series.pointCount() > 0) {
      AddSeries(chart_, m.series, m.colour, x, y);
      top = std::max(top, MaxValue(m.series));
    }
  bool credited = false;
  const auto addSilso = [&](const Series &series, const QColor &colour) {
    if (series.pointCount() == 0) return;
    AddSeries(chart_, series, colour, x, y);
    top = std::max(top, MaxValue(series));
    credited = true;
  };
  if (daily) addSilso(stats::InternationalDays(*daily, f, stats::SilsoField::Total), QColor(90, 90, 90));
  if (hemispheric && extras.rS)
    addSilso(stats::InternationalDays(*hemispheric, f, stats::SilsoField::North), QColor(110, 170, 230));
  if (hemispheric && extras.rJ)
    addSilso(stats::InternationalDays(*hemispheric, f, stats::SilsoField::South), QColor(110, 200, 140));
  credit_->setVisible(credited);
  if (f.meanR) {
    auto *mean = new QLineSeries;
    mean->setName(QStringLiteral("průměr r = %1").arg(f.meanRText));
    mean->setPen(QPen(QColor(200, 60, 30), 1.5, Qt::DashLine));
    mean->append(1, *f.meanR);
    mean->append(std::max(f.days, 2), *f.meanR);
    chart_->addSeries(mean);
    mean->attachAxis(x);
    mean->attachAxis(y);
  }
  y->setRange(0, std::max(10, top + top / 10 + 1));
  y->applyNiceNumbers();

  calendar_->setFigures(f);
  calendarText_->setText(
      QStringLiteral("Pozorovacích dnů: %1\nDnů bez skvrn: %2\nNejdelší řada dnů bez skvrn: %3")
          .arg(f.observedDays)
          .arg(f.spotlessDays)
          .arg(f.longestSpotlessRun));
  if (!f.hemispheres) {
    hemispheres_->setText(QStringLiteral("Polokoule: žádný pozorovací den nemá vyplněno rS i rJ."));
  } else {
    const Hemispheres &h = *f.hemispheres;
    hemispheres_->setText(QStringLiteral("Polokoule (dnů s rS i rJ: %1)\n"
                                         "průměr rS = %2\nprůměr rJ = %3\nrozdíl rS − rJ = %4\n"
                                         "poměr rS / rJ = %5\nasymetrie (rS − rJ) / (rS + rJ) = %6")
                              .arg(h.days)
                              .arg(FormatDecimal(h.meanNorth, 1), FormatDecimal(h.meanSouth, 1),
                                   FormatDecimal(h.difference, 1), FormatDecimal(h.ratio, 2),
                                   FormatDecimal(h.asymmetry, 2)));
  }
}

void ClearChart(QChart *chart) {
  chart->removeAllSeries();
  for (QAbstractAxis *axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

void MonthPage::setTitle(const QString &title) {
  title_->setText(title);
}

QString ChartTitle(const sheet::ProtocolSheet &sheet) {
  const QString &monthText = sheet.header(sheet::kMonth);
  const std::optional<int> month = sheet::TryParseWholeNumber(monthText);
  const QString shownMonth =
      month && *month >= 1 && *month <= 12 ? QStringLiteral("%1").arg(*month, 2, 10, QChar(u'0')) : monthText;
  return QStringLiteral("Graf – %1/%2, stanice %3")
      .arg(shownMonth, sheet.header(sheet::kYear), sheet.header(sheet::kStationNumber));
}

bool IsPictureExtension(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("png") || suffix == QLatin1String("pdf");
}

void SaveMonthPicture(MonthPage &page, const QString &path) {
  if (!IsPictureExtension(path))
    throw sheet::ProtocolError(QStringLiteral("Obrázek „%1“ nelze uložit: přípona musí být .png nebo .pdf.")
                                   .arg(QFileInfo(path).fileName()));
  files::RefuseNonRegularTarget(path);
  const bool existed = QFileInfo::exists(path);
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly))
    throw sheet::ProtocolError(files::SaveFailedMessage(path, files::SystemReason(file, errno), existed));
  bool drawn = false;
  errno = 0;  // a write that fails while the picture is drawn leaves its reason here
  if (QFileInfo(path).suffix().toLower() == QLatin1String("png")) {
    QImage image(page.size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.render(&painter);
    painter.end();
    // Encoded in memory, then written: a write that fails (a full disk) is the file's error with
    // its reason, never an error inside the PNG encoder, which leaks its row buffer then.
    QByteArray png;
    QBuffer buffer(&png);
    drawn = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") &&
            (errno = 0, file.write(png) == png.size());
  } else {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Graf protokolu o zakreslování slunečních skvrn"));
    writer.setCreator(QStringLiteral("Protokol"));
    QPainter painter;
    if (painter.begin(&writer)) {
      const double scale =
          std::min(writer.width() / double(page.width()), writer.height() / double(page.height()));
      painter.scale(scale, scale);
      page.render(&painter);
      drawn = painter.end();
    }
  }
  const int drawingError = errno;
  if (drawn) errno = 0;
  if (!drawn || !file.flush() || !file.commit()) {
    // A picture that could not be written (a full disk) names the disk's reason.
    const int error = drawn ? errno : drawingError;
    const bool writeFailed = drawn || file.error() != QFileDevice::NoError || error != 0;
    throw sheet::ProtocolError(files::SaveFailedMessage(
        path, writeFailed ? files::SystemReason(file, error) : QStringLiteral("obrázek nelze vytvořit"),
        existed));
  }
}
