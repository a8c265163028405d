#pragma once

// The kinds of realtime event the server emits, each named once. A client
// screen reloads what it shows when an event of a kind it listens to arrives,
// so a kind's text is part of the API: never change one.
namespace mirtel::realtime::kinds {

inline constexpr const char* kEmployeeChanged = "employee.changed";
inline constexpr const char* kStoreChanged = "store.changed";
inline constexpr const char* kShiftChanged = "shift.changed";
inline constexpr const char* kAttendanceChanged = "attendance.changed";
inline constexpr const char* kTimeClockChanged = "time_clock.changed";
inline constexpr const char* kStaffRequestChanged = "staff_request.changed";
inline constexpr const char* kStaffRequestMessage = "staff_request.message";
inline constexpr const char* kPaymentChanged = "payment.changed";
inline constexpr const char* kNewsChanged = "news.changed";
// Personal: reaches only the recipient's sockets.
inline constexpr const char* kNotificationChanged = "notification.changed";

}  // namespace mirtel::realtime::kinds
