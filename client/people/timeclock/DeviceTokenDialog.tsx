import { Button, CopyButton, Modal } from '../../ui/kit';
import type { DeviceCreated } from './types';

export interface DeviceTokenDialogProps {
  created: DeviceCreated;
  /** Closes the dialog; the screen forgets the token. */
  onClose: () => void;
}

/** The new kiosk's token, shown this once: closing the dialog forgets it. */
export function DeviceTokenDialog({ created, onClose }: DeviceTokenDialogProps) {
  const { device, deviceToken } = created;
  return (
    <Modal
      open
      onClose={onClose}
      title="Dispositivo creato"
      description="Copia il token nel kiosk. Non sarà più visibile dopo la chiusura."
      className="ui-dialog"
      footer={<Button onClick={onClose}>Ho copiato il token</Button>}
    >
      <p className="timeclock-token__device">
        {device.name} · {device.storeName}
      </p>
      <CopyButton
        text={deviceToken}
        label="Copia token"
        iconOnly
        copiedText="Token copiato."
        failedText="Copia non riuscita: seleziona il token e copialo a mano."
      >
        <code className="timeclock-token__value">{deviceToken}</code>
      </CopyButton>
    </Modal>
  );
}
