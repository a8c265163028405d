import { Navigate, Route, Routes } from 'react-router';
import { NewsDetailPage, NewsPage } from '../admin';
import { ForgotPasswordPage, ResetPasswordPage, SessionGate, SignInPage } from '../core/session';
import {
  EmployeeRecordPage,
  LocationDetailPage,
  LocationsPage,
  ShiftPlannerPage,
  StaffDirectoryPage,
  StaffRequestsPage,
  TimeClockPage,
} from '../people';
import { StaffPaymentsPage } from '../payments';
import { ActivitiesPage, ActivityDetailPage } from '../records';
import { AppFrame } from '../ui/frame';
import { PlaceholderPage } from '../ui/frame';

/** A redirect that replaces the history entry, as every redirect of the route table does. */
const goTo = (to: string) => <Navigate to={to} replace />;

/** Screens still to be built show the placeholder page until their module lands. */
const placeholder = <PlaceholderPage />;

/** The settings pages; any other child of /settings goes back to the settings index. */
const settingsChildren = [
  'generali',
  'notifiche',
  'utenti',
  'sicurezza',
  'dispositivi',
  'liste',
  'email-templates',
  'locations',
  'timbrature/policy',
  'timbrature/dispositivi',
];

/** The route table: three public screens, everything else behind the session gate in the frame. */
export function AppRoutes() {
  return (
    <Routes>
      <Route path="/login" element={<SignInPage />} />
      <Route path="/forgot-password" element={<ForgotPasswordPage />} />
      <Route path="/reset-password" element={<ResetPasswordPage />} />
      <Route
        element={
          <SessionGate>
            <AppFrame />
          </SessionGate>
        }
      >
        <Route index element={placeholder} />
        <Route path="activities" element={<ActivitiesPage />} />
        <Route path="activities/:id" element={<ActivityDetailPage />} />
        <Route path="customers" element={placeholder} />
        <Route path="suppliers" element={placeholder} />
        <Route path="customers/:id" element={placeholder} />
        <Route path="documents" element={placeholder} />
        <Route path="documents/:id" element={placeholder} />
        <Route path="news" element={<NewsPage />} />
        <Route path="news/:id" element={<NewsDetailPage />} />
        <Route path="locations" element={<LocationsPage />} />
        <Route path="locations/:id" element={<LocationDetailPage />} />
        <Route path="stores" element={goTo('/locations')} />
        <Route path="stores/:id" element={goTo('/locations')} />
        <Route path="shifts" element={<ShiftPlannerPage />} />
        <Route path="staff" element={<StaffDirectoryPage />} />
        <Route path="staff/:id" element={<EmployeeRecordPage />} />
        <Route path="staff-requests" element={<StaffRequestsPage />} />
        <Route path="time-clock" element={<TimeClockPage />} />
        <Route path="payments" element={goTo('/payments/staff')} />
        <Route path="payments/staff" element={<StaffPaymentsPage />} />
        <Route path="payments/suppliers" element={placeholder} />
        <Route path="payments/misc" element={placeholder} />
        <Route path="payroll" element={placeholder} />
        <Route path="integrations" element={placeholder} />
        <Route path="integrations/sumup" element={placeholder} />
        <Route path="integrations/ipratico" element={placeholder} />
        <Route path="integrations/revolut" element={placeholder} />
        <Route path="password-vault" element={placeholder} />
        <Route path="platform/companies" element={placeholder} />
        <Route path="settings">
          <Route index element={placeholder} />
          {settingsChildren.map((child) => (
            <Route key={child} path={child} element={placeholder} />
          ))}
          <Route path="store" element={goTo('/settings/locations')} />
          <Route path="timbrature" element={goTo('/settings/timbrature/policy')} />
          <Route path="integrazioni" element={goTo('/integrations')} />
          <Route path="integrazioni/sumup" element={goTo('/integrations/sumup')} />
          <Route path="integrazioni/ipratico" element={goTo('/integrations/ipratico')} />
          <Route path="sicurezza/vault" element={goTo('/password-vault')} />
          <Route path="*" element={goTo('/settings')} />
        </Route>
        <Route path="*" element={placeholder} />
      </Route>
    </Routes>
  );
}
