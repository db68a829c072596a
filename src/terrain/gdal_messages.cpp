#include "terrain/gdal_messages.h"

#include <cpl_error.h>

namespace tarnwick::terrain {

namespace {

constexpr int keptMessages = 5;

void CPL_STDCALL catchMessage(CPLErr level, CPLErrorNum, const char* text)
{
    if (level == CE_Debug || level == CE_None)
        return;
    auto* messages = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
    if (messages)
        messages->add(QString::fromUtf8(text ? text : ""));
}

}  // namespace

void GdalMessages::add(const QString& message)
{
    last_ = message;
    if (kept_.size() < keptMessages && !kept_.contains(message))
        kept_ << message;
    else
        ++more_;
}

QStringList GdalMessages::summary() const
{
    QStringList lines;
    for (const QString& message : kept_)
        lines << QStringLiteral("GDAL: ") + message;
    if (more_ > 0)
        lines << QStringLiteral("GDAL: ... and %1 more").arg(more_);
    return lines;
}

CaughtGdalMessages::CaughtGdalMessages(GdalMessages& messages) { CPLPushErrorHandlerEx(catchMessage, &messages); }

CaughtGdalMessages::~CaughtGdalMessages() { CPLPopErrorHandler(); }

}  // namespace tarnwick::terrain
