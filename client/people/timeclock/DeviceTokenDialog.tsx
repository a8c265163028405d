import { Copy } from 'lucide-react';
import { Button, Modal } from '../../ui/kit';
import type { DeviceCreated } from './types';

export interface DeviceTokenDialogProps {
  created: DeviceCreated;
  /** Closes the dialog; the screen forgets the token. */
  onClose: () => void;
}

/** The new kiosk's token, shown this once: closing the dialog forgets it. */
export function DeviceTokenDialog({ created, onClose }: DeviceTokenDialogProps) {
  const { device, deviceToken } = created;
  const copy = () => {
    void navigator.clipboard.writeText(deviceToken).catch(() => undefined);
  };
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
      <div className="timeclock-token">
        <code className="timeclock-token__value">{deviceToken}</code>
        <Button
          variant="secondary"
          size="icon"
          aria-label="Copia token"
          title="Copia token"
          onClick={copy}
        >
          <Copy size={16} aria-hidden="true" />
        </Button>
      </div>
    </Modal>
  );
}
