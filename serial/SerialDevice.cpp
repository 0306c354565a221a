#include "serial/SerialDevice.h"

void SerialDevice::clearFailure()
{
    m_failure = Failure::None;
    m_failureText.clear();
}

void SerialDevice::setFailure(Failure failure, const QString& text)
{
    m_failure = failure;
    m_failureText = text;
}
