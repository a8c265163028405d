import { activityEndpoints } from './activities';
import { devToolEndpoints } from './dev-tools';
import type { Endpoint } from './endpoint';
import { locationEndpoints } from './locations';
import { newsEndpoints } from './news';
import { notificationEndpoints } from './notifications';
import { sessionEndpoints } from './session';
import { shiftEndpoints } from './shifts';
import { employeeRecordEndpoints, staffEndpoints } from './staff';
import { staffRequestEndpoints } from './staff-requests';
import { staffPaymentEndpoints } from './staff-payments';
import { timeClockEndpoints } from './time-clock';

export * from './endpoint';

/** Every endpoint of the server, one table per feature. A new feature adds its table here. */
export const allEndpoints: Endpoint[] = [
  ...sessionEndpoints,
  ...notificationEndpoints,
  ...staffEndpoints,
  ...employeeRecordEndpoints,
  ...locationEndpoints,
  ...shiftEndpoints,
  ...timeClockEndpoints,
  ...newsEndpoints,
  ...activityEndpoints,
  ...staffRequestEndpoints,
  ...staffPaymentEndpoints,
  ...devToolEndpoints,
];
