// The API tests start their servers through the launcher shared with the browser tests.
export {
  freshDatabase,
  postgresSocketDir,
  postgresUrl,
  runRefusedServer,
  serverBinary,
  startServer,
  storedData,
  type ExitedServer,
  type FreshDatabase,
  type RunningServer,
} from '../../../testing/server/process';
