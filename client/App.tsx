import { BrowserRouter } from 'react-router';
import { RealtimeProvider } from './core/data';
import { AuthProvider } from './core/session';
import { WorkspaceProvider } from './core/workspace';
import { AppRoutes } from './app/AppRoutes';
import { AppErrorBoundary } from './ui/frame';
import { ThemeProvider } from './ui/theme';

/** The holders, outermost first: theme, last-resort error screen, router, session, realtime, workspace. */
export function App() {
  return (
    <ThemeProvider>
      <AppErrorBoundary>
        <BrowserRouter>
          <AuthProvider>
            <RealtimeProvider>
              <WorkspaceProvider>
                <AppRoutes />
              </WorkspaceProvider>
            </RealtimeProvider>
          </AuthProvider>
        </BrowserRouter>
      </AppErrorBoundary>
    </ThemeProvider>
  );
}
